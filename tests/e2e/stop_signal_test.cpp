// A long batch run (the autoplay bot, the simulator) stopped from outside with SIGTERM or
// SIGINT ends by itself, reports what it has, and says by its exit status that it was stopped.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/pachinko_run.hpp"

namespace {

// True once the process has a handler for `sig` (the SigCgt mask of /proc/PID/status).
bool Catches(pid_t pid, int sig) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("SigCgt:", 0) == 0)
      return (std::stoull(line.substr(7), nullptr, 16) >> (sig - 1)) & 1;
  return false;
}

void StopWhenReady(pid_t pid, int sig) {
  for (int i = 0; i < 3000 && !Catches(pid, sig); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  kill(pid, sig);
}

struct Case {
  const char* name;
  std::vector<std::string> args;
};

TEST(StopSignal, BatchRunsStopCleanlyAndReportSoFar) {
  const std::vector<Case> cases = {
      {"autoplay", {"--headless", "--autoplay", "--plays", "100000", "--seed", "1"}},
      {"sim", {"sim", "--machine", "16", "--plays", "1000000", "--seed", "1"}}};
  for (const Case& c : cases) {
    for (int sig : {SIGTERM, SIGINT}) {
      SCOPED_TRACE(std::string(c.name) + " " + strsignal(sig));
      e2e::PachinkoRun r =
          e2e::RunPachinko(c.args, [sig](pid_t pid) { StopWhenReady(pid, sig); }, 60);
      ASSERT_FALSE(r.timedOut) << "the signal was ignored";
      ASSERT_EQ(r.killedBy, 0) << "the signal killed it instead of stopping it";
      EXPECT_EQ(r.exitCode, 128 + sig);
      nlohmann::json j = nlohmann::json::parse(r.out, nullptr, false);
      ASSERT_TRUE(j.is_object()) << r.out;
      EXPECT_LT(j["plays"].get<long long>(), 100000);
      if (std::string(c.name) == "autoplay") {
        EXPECT_EQ(j["stopped"], sig == SIGTERM ? "SIGTERM" : "SIGINT");
        EXPECT_TRUE(j.contains("ledger_balanced"));
      }
    }
  }
}

}  // namespace
