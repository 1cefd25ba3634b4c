// Stored preferences: round trip, a corrupt file, and a save killed part-way.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/log.hpp"
#include "engine/prefs.hpp"

namespace {

namespace fs = std::filesystem;
using eng::Prefs;

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("pachinko-prefs-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    path = (dir / "prefs.json").string();
    fs::remove(path);
    fs::remove(path + ".corrupt");
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
  std::string path;
};

TEST_F(PrefsTest, RoundTripThroughTheFile) {
  Prefs::Open(path);
  EXPECT_FALSE(Prefs::HasKey("ZorUzed02_Credit"));
  EXPECT_EQ(Prefs::GetInt("ZorUzed02_Credit", 7), 7);
  Prefs::SetInt("ZorUzed02_Credit", -2147483647 - 1);
  Prefs::SetString("name", "彈珠 \"quoted\"\n");
  ASSERT_TRUE(Prefs::Save());
  Prefs::Open(path);
  EXPECT_EQ(Prefs::GetInt("ZorUzed02_Credit"), -2147483647 - 1);
  EXPECT_EQ(Prefs::GetString("name"), "彈珠 \"quoted\"\n");
  EXPECT_EQ(Prefs::GetInt("name", 5), 5);  // a string is no integer
  Prefs::DeleteKey("name");
  EXPECT_FALSE(Prefs::HasKey("name"));
}

TEST_F(PrefsTest, CorruptFileIsMovedAsideAndDefaultsUsed) {
  std::ofstream(path) << "{\"ZorUzed02_Credit\": 12";  // cut short
  eng::LogCapture log;
  Prefs::Open(path);
  EXPECT_FALSE(Prefs::HasKey("ZorUzed02_Credit"));
  EXPECT_TRUE(fs::exists(path + ".corrupt"));
  EXPECT_TRUE(log.HasFragment("moved to"));
  Prefs::SetInt("ZorUzed02_Credit", 1000);
  ASSERT_TRUE(Prefs::Save());
  Prefs::Open(path);
  EXPECT_EQ(Prefs::GetInt("ZorUzed02_Credit"), 1000);
}

TEST_F(PrefsTest, UnwritableFolderReportsFailureAndKeepsTheOldFile) {
  Prefs::Open(path);
  Prefs::SetInt("k", 1);
  ASSERT_TRUE(Prefs::Save());
  Prefs::Open((dir / "missing-folder" / "prefs.json").string());
  Prefs::SetInt("k", 2);
  eng::LogCapture log;
  EXPECT_FALSE(Prefs::Save());
  EXPECT_TRUE(log.HasFragment("PREFS:"));
  Prefs::Open(path);
  EXPECT_EQ(Prefs::GetInt("k"), 1);
}

TEST_F(PrefsTest, SaveKilledPartWayLeavesOldOrNewValues) {
  Prefs::Open(path);
  Prefs::SetInt("gen", 0);
  ASSERT_TRUE(Prefs::Save());
  for (int round = 0; round < 20; ++round) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Big values make each save take a while, so the kill lands inside one.
      Prefs::Open(path);
      std::string filler(200000, 'x');
      for (int gen = 1;; ++gen) {
        Prefs::SetInt("gen", gen);
        Prefs::SetString("filler", filler);
        Prefs::Save();
      }
    }
    ::usleep(2000 + 1500 * round);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    eng::LogCapture log;
    Prefs::Open(path);
    EXPECT_FALSE(fs::exists(path + ".corrupt")) << "round " << round;
    EXPECT_TRUE(Prefs::HasKey("gen")) << "round " << round;
  }
}

}  // namespace
