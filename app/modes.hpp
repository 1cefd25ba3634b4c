#pragma once
// The program's run modes beyond the plain game: a mode registers itself from its own file
// (the simulator as "sim", the autoplay bot as "autoplay"), so main() stays one dispatcher.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
  std::vector<std::string> args;  // everything after the program name
  bool Has(const std::string& flag) const;
  /// "--name VALUE" or "--name=VALUE"; `fallback` when absent.
  std::string Value(const std::string& name, const std::string& fallback = "") const;
  long long Number(const std::string& name, long long fallback) const;
};

/// A mode gets the command line and returns the process exit code.
using ModeMain = std::function<int(const CommandLine&)>;

bool RegisterMode(const std::string& name, ModeMain run);
const ModeMain* FindMode(const std::string& name);

}  // namespace app
