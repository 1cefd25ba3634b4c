#include "app/modes.hpp"

#include <atomic>
#include <csignal>
#include <cstdio>

namespace app {
namespace {
std::map<std::string, ModeMain>& Modes() {
  static std::map<std::string, ModeMain> m;
  return m;
}

// The signal may land on any thread (the house-ad worker's too), so an atomic rather than a
// volatile flag; a lock-free one is safe to set from a handler.
std::atomic<int> g_stopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

void OnStopSignal(int signal) { g_stopSignal = signal; }
}  // namespace

bool RegisterMode(const std::string& name, ModeMain run) {
  Modes()[name] = std::move(run);
  return true;
}

const ModeMain* FindMode(const std::string& name) {
  auto it = Modes().find(name);
  return it == Modes().end() ? nullptr : &it->second;
}

void CatchStopSignals(bool once) {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // One polite request; the same signal again ends the process at once (unless not once).
  action.sa_flags = once ? SA_RESETHAND : 0;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

int StopSignal() { return g_stopSignal; }

std::string SignalName(int signal) {
  if (signal == SIGTERM) return "SIGTERM";
  if (signal == SIGINT) return "SIGINT";
  return std::to_string(signal);
}

int ExitStatus(const std::string& mode, int code) {
  int sig = StopSignal();
  if (sig == 0) return code;
  // A stopped run is not a finished one, whatever it managed to report.
  std::fprintf(stderr, "pachinko: %s stopped by %s\n", mode.c_str(), SignalName(sig).c_str());
  return 128 + sig;
}

}  // namespace app
