#pragma once
// Runs the real game binary and collects what it printed and how it ended.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace e2e {

struct PachinkoRun {
  int exitCode = -1;     ///< -1 unless it exited by itself
  int killedBy = 0;      ///< the signal that ended it, if one did
  bool timedOut = false; ///< it outlived the time allowed and was killed
  std::string out, err;
};

/// Runs PACHINKO_BIN with `args`. `meanwhile` is called once the process has started, with its
/// id (to send it a signal, say). A run that outlives `timeoutSeconds` is killed.
PachinkoRun RunPachinko(const std::vector<std::string>& args,
                        const std::function<void(pid_t)>& meanwhile = {},
                        int timeoutSeconds = 240);

/// Real folders under `to` with links to every file under `from`, so one file of a copied assets
/// folder can be replaced (after removing its link) without touching the source tree.
void Mirror(const std::filesystem::path& from, const std::filesystem::path& to);

/// The summary line of an autoplay run, without its wall-clock field.
std::string SummaryWithoutWallClock(const std::string& out);

}  // namespace e2e
