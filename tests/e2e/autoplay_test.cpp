// The real binary, headless, played by its autoplay bot from the loading screen through both
// machines: it must end cleanly with a ledger that balances, in each language.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace {

struct BotRun {
  int exitCode = -1;
  std::string out;
};

BotRun Autoplay(const std::string& args) {
  BotRun r;
  std::string cmd = std::string(PACHINKO_BIN) + " --headless --autoplay " + args + " 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

class AutoplayRun : public ::testing::TestWithParam<const char*> {};

TEST_P(AutoplayRun, PlaysThroughAndTheLedgerBalances) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("pachinko-e2e-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string prefs = (dir / (std::string(GetParam()) + ".json")).string();
  fs::remove(prefs);
  BotRun r = Autoplay("--plays 4 --seed 3 --lang " + std::string(GetParam()) + " --prefs " + prefs +
                   " --screenshot " + (dir / GetParam()).string());
  ASSERT_EQ(r.exitCode, 0) << r.out;
  nlohmann::json j = nlohmann::json::parse(r.out, nullptr, false);
  ASSERT_FALSE(j.is_discarded()) << r.out;
  EXPECT_TRUE(j["ledger_balanced"].get<bool>());
  EXPECT_EQ(j["final_balance"].get<long long>(),
            j["start_balance"].get<long long>() - j["stakes"].get<long long>() +
                j["wins"].get<long long>() + j["bonuses"].get<long long>() +
                j["rewards"].get<long long>());
  EXPECT_EQ(j["stored_balance"], j["final_balance"]);
  EXPECT_EQ(j["start_balance"].get<long long>(), 1000);  // a fresh install
  EXPECT_EQ(j["pockets"].size(), 16u);
  EXPECT_GT(j["stakes"].get<long long>(), 0);
  for (const char* shot : {"loading.png", "machine16.png"})
    EXPECT_TRUE(fs::exists(dir / GetParam() / shot)) << shot;
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Languages, AutoplayRun, ::testing::Values("en", "zh-TW"),
                         [](const auto& info) { return info.index == 0 ? "English" : "Chinese"; });

}  // namespace
