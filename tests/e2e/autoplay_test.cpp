// The real binary, headless, played by its autoplay bot from the loading screen through both
// machines: it must end cleanly with a ledger that balances, in each language, repeat itself
// for a seed, and report the ads that were really on screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/pachinko_run.hpp"

namespace {

using e2e::PachinkoRun;
using e2e::RunPachinko;

PachinkoRun Autoplay(const std::string& args) {
  std::vector<std::string> argv{"--headless", "--autoplay"};
  std::istringstream words(args);
  for (std::string w; words >> w;) argv.push_back(w);
  return RunPachinko(argv);
}

class AutoplayRun : public ::testing::TestWithParam<const char*> {};

TEST_P(AutoplayRun, PlaysThroughAndTheLedgerBalances) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("pachinko-e2e-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string prefs = (dir / (std::string(GetParam()) + ".json")).string();
  fs::remove(prefs);
  PachinkoRun r = Autoplay("--plays 4 --seed 3 --lang " + std::string(GetParam()) + " --prefs " +
                           prefs + " --screenshot " + (dir / GetParam()).string());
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
                         [](const auto& c) { return c.index == 0 ? "English" : "Chinese"; });

// The house ads run on worker threads; a headless run must still come out the same every time.
TEST(AutoplaySeed, TheSameSeedGivesTheSameRun) {
  for (const char* args : {"--plays 2 --seed 6 --ads flaky", "--plays 2 --seed 1 --ads on"}) {
    PachinkoRun first = Autoplay(args), second = Autoplay(args);
    ASSERT_EQ(first.exitCode, 0) << args << "\n" << first.err;
    ASSERT_EQ(second.exitCode, 0) << args << "\n" << second.err;
    EXPECT_EQ(e2e::SummaryWithoutWallClock(first.out), e2e::SummaryWithoutWallClock(second.out))
        << args;
  }
}

int Lines(const std::string& log, const std::vector<std::string>& fragments) {
  int n = 0;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);)
    for (const auto& f : fragments) n += line.find(f) != std::string::npos;
  return n;
}

// A show that failed to open, or a request that found no ad, is no show. The log's "opened"
// lines are the controllers' own word for what came on screen.
TEST(AutoplayAds, TheSummaryCountsWhatTheLogShowsOnScreen) {
  for (const char* args : {"--plays 6 --seed 2 --ads flaky", "--plays 6 --seed 11 --ads flaky",
                           "--plays 4 --seed 1 --ads on"}) {
    PachinkoRun r = Autoplay(std::string(args) + " --verbose");
    ASSERT_EQ(r.exitCode, 0) << args << "\n" << r.out;
    nlohmann::json ads = nlohmann::json::parse(r.out)["ads"];
    EXPECT_EQ(ads["interstitial"].get<int>(),
              Lines(r.err, {"HandleInterstitialOpened event received", "插頁式廣告開始顯示"}))
        << args;
    EXPECT_EQ(ads["rewarded"].get<int>(),
              Lines(r.err, {"Rewarded ad full screen content opened.", "獎勵式廣告開始顯示",
                            "Rewarded interstitial ad full screen content opened."}))
        << args;
    EXPECT_EQ(ads["app_open"].get<int>(), Lines(r.err, {"App open ad full screen content opened."}))
        << args;
  }
}

TEST(AutoplayAds, WithAdsOffNothingIsShown) {
  PachinkoRun r = Autoplay("--plays 2 --seed 1 --ads off");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  nlohmann::json ads = nlohmann::json::parse(r.out)["ads"];
  for (const char* kind : {"app_open", "interstitial", "rewarded", "banner_shows"})
    EXPECT_EQ(ads[kind].get<int>(), 0) << kind;
}

// With one play, machine 15 gets none: the bot is back in the lobby straight after the free
// coins' video, and its +500 message may still be open when it goes for Quit.
TEST(AutoplayQuit, QuitsFromTheLobbyWithTheRewardMessageAnswered) {
  for (const char* seed : {"2", "3", "4", "5"}) {
    PachinkoRun r = Autoplay(std::string("--plays 1 --ads on --seed ") + seed);
    EXPECT_EQ(r.exitCode, 0) << "seed " << seed << "\n" << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["errors"].size(), 0u) << r.out;
  }
}

// The bot reads every label it meets against the run's language file: a sentence that is in
// none (here the lobby's title, its label left without its LoadWord, so a Chinese run shows
// the template's English) is a fault of the run, named with its label.
TEST(AutoplayTexts, AShownTextInNoLanguageFileFailsTheRun) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("pachinko-texts-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  e2e::Mirror(PACHINKO_SOURCE_ASSETS, dir / "assets");
  fs::path lobby = dir / "assets" / "Prefabs" / "GameMenu.json";
  nlohmann::json menu = nlohmann::json::parse(
      std::ifstream(fs::path(PACHINKO_SOURCE_ASSETS) / "Prefabs" / "GameMenu.json"));
  std::function<void(nlohmann::json&)> unword = [&](nlohmann::json& o) {
    if (o.value("name", "") == "Txt_Title") {
      auto& cs = o["components"];
      cs.erase(std::remove_if(cs.begin(), cs.end(),
                              [](const nlohmann::json& c) { return c.value("type", "") == "LoadWord"; }),
               cs.end());
    }
    if (o.contains("children"))
      for (auto& c : o["children"]) unword(c);
  };
  unword(menu);
  fs::remove(lobby);
  std::ofstream(lobby) << menu.dump();
  setenv("PACHINKO_ASSETS", (dir / "assets").c_str(), 1);
  PachinkoRun r = Autoplay("--plays 1 --seed 1 --ads off --lang zh-TW --prefs " +
                           (dir / "prefs.json").string());
  unsetenv("PACHINKO_ASSETS");
  EXPECT_EQ(r.exitCode, 1) << r.err;
  nlohmann::json errors = nlohmann::json::parse(r.out)["errors"];
  ASSERT_EQ(errors.size(), 1u) << r.out;
  EXPECT_NE(errors[0].get<std::string>().find("'Txt_Title' shows \"PACHINKO PARADISE\""),
            std::string::npos) << r.out;
  fs::remove_all(dir);
}

}  // namespace
