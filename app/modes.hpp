#pragma once
// The program's run modes beyond the plain game: a mode registers itself from its own file
// (the simulator as "sim", the autoplay bot as "autoplay"), so main() stays one dispatcher.
#include <functional>
#include <map>
#include <string>

#include "app/options.hpp"

namespace app {

/// A mode gets the checked command line and returns the process exit code.
using ModeMain = std::function<int(const Options&)>;

bool RegisterMode(const std::string& name, ModeMain run);
const ModeMain* FindMode(const std::string& name);

/// The modes are batch runs, stopped from outside with SIGTERM or SIGINT. After this call
/// either signal only raises a flag that the mode's loop checks at its next step, so it ends
/// cleanly and reports what it has; the same signal again ends the process at once, unless
/// `once` is false (a worker process, which may hear a stop both from outside and from the
/// process that started it).
void CatchStopSignals(bool once = true);
/// The signal that asked the run to stop, or 0.
int StopSignal();
/// "SIGTERM", "SIGINT", or the number.
std::string SignalName(int signal);
/// The process exit status for a mode that returned `code`: 128 + the signal's number if a
/// signal stopped it (said on standard error), else `code`.
int ExitStatus(const std::string& mode, int code);

}  // namespace app
