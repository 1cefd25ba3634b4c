// Stored preferences: round trip, files that are corrupt, unreadable, odd-shaped or too large,
// two processes saving at once, and a save killed part-way.
// Hostile stored files themselves are listed in one place, the table of
// tests/e2e/hostile_files_test.cpp; the cases here are how the store words and recovers.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/app.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"

namespace {

namespace fs = std::filesystem;
using eng::Prefs;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool HasErrorLine(const eng::LogCapture& log, const std::string& fragment) {
  for (const auto& l : log.Lines())
    if (l.level == eng::LogLevel::Error && l.text.find(fragment) != std::string::npos) return true;
  return false;
}

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("pachinko-prefs-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = (dir / "prefs.json").string();
  }
  void TearDown() override {
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir);
  }
  /// Every name in the folder but the preferences file itself.
  std::vector<std::string> Others() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path() != path) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  void Write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  fs::path dir;
  std::string path;
};

TEST_F(PrefsTest, RoundTripThroughTheFile) {
  Prefs::Open(path);
  EXPECT_FALSE(Prefs::HasKey("ZorUzed02_Credit"));
  EXPECT_EQ(Prefs::GetInt("ZorUzed02_Credit", 7), 7);
  Prefs::SetInt("ZorUzed02_Credit", -2147483647 - 1);
  Prefs::SetInt("Ads_cnt", 2147483647);
  Prefs::SetString("name", "彈珠 \"quoted\"\n");
  ASSERT_TRUE(Prefs::Save());
  Prefs::Open(Prefs::Path());  // read back what reached the file
  EXPECT_EQ(Prefs::Path(), path);
  EXPECT_EQ(Prefs::GetInt("ZorUzed02_Credit"), -2147483647 - 1);
  EXPECT_EQ(Prefs::GetInt("Ads_cnt"), 2147483647);
  EXPECT_EQ(Prefs::GetString("name"), "彈珠 \"quoted\"\n");
  Prefs::DeleteKey("name");
  EXPECT_FALSE(Prefs::HasKey("name"));
  ASSERT_TRUE(Prefs::Save());
  EXPECT_EQ(Others(), std::vector<std::string>{});  // a file of our own shape needs no copy
}

TEST_F(PrefsTest, OpenSaysWhereTheFileIs) {
  eng::LogCapture log;
  Prefs::Open(path);
  EXPECT_TRUE(log.Has("PREFS: using " + path));
}

TEST_F(PrefsTest, CorruptFilesAreMovedAsideEachUnderItsOwnName) {
  const std::string broken[] = {"{\"ZorUzed02_Credit\": 12", "[4321]", ""};
  for (const auto& text : broken) {
    Write(text);
    eng::LogCapture log;
    Prefs::Open(path);
    EXPECT_FALSE(Prefs::HasKey("ZorUzed02_Credit"));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(log.HasFragment("moved to"));
    Prefs::SetInt("ZorUzed02_Credit", 1000);
    ASSERT_TRUE(Prefs::Save());
  }
  // No copy overwrote an earlier one.
  EXPECT_EQ(ReadAll(path + ".corrupt"), broken[0]);
  EXPECT_EQ(ReadAll(path + ".corrupt.1"), broken[1]);
  EXPECT_EQ(ReadAll(path + ".corrupt.2"), broken[2]);
  Prefs::Open(path);
  EXPECT_EQ(Prefs::GetInt("ZorUzed02_Credit"), 1000);
}

// A copy that cannot be made is an error, not "moved to": here the copy's name is longer than
// a file name may be (this holds for root as well, unlike a read-only folder).
TEST_F(PrefsTest, CorruptFileThatCannotBeMovedAsideStaysAndIsNotSavedOver) {
  path = (dir / (std::string(250, 'p') + ".json")).string();
  Write("{\"ZorUzed02_Credit\": 43");
  eng::LogCapture log;
  Prefs::Open(path);
  EXPECT_FALSE(log.HasFragment("moved to"));
  EXPECT_TRUE(HasErrorLine(log, "PREFS: " + path));
  Prefs::SetInt("ZorUzed02_Credit", 1000);
  EXPECT_FALSE(Prefs::Save());
  EXPECT_EQ(ReadAll(path), "{\"ZorUzed02_Credit\": 43");
}

TEST_F(PrefsTest, CorruptFileInAReadOnlyFolderIsReportedNotMoved) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder anyway";
  Write("{\"ZorUzed02_Credit\": 43");
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  eng::LogCapture log;
  Prefs::Open(path);
  EXPECT_FALSE(log.HasFragment("moved to"));
  EXPECT_TRUE(HasErrorLine(log, "PREFS: " + path));
  EXPECT_EQ(ReadAll(path), "{\"ZorUzed02_Credit\": 43");
}

// Only a missing file is a first start. Anything else that stops the read leaves the file
// as it is: the run starts from defaults and saves nothing over it.
TEST_F(PrefsTest, FileThatExistsButCannotBeReadIsNeverSavedOver) {
  struct Case {
    const char* what;
    void (*make)(const std::string& path);
    bool (*unchanged)(const std::string& path);
  };
  const Case cases[] = {
      {"a folder in its place", [](const std::string& p) { fs::create_directory(p); },
       [](const std::string& p) { return fs::is_directory(p); }},
      {"a link to itself", [](const std::string& p) { fs::create_symlink(p, p); },
       [](const std::string& p) {
         return fs::is_symlink(p) && fs::read_symlink(p) == fs::path(p);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(path);
    c.make(path);
    eng::LogCapture log;
    Prefs::Open(path);
    EXPECT_TRUE(HasErrorLine(log, "PREFS: " + path));
    EXPECT_FALSE(Prefs::HasKey("ZorUzed02_Credit"));
    Prefs::SetInt("ZorUzed02_Credit", 1000);
    EXPECT_FALSE(Prefs::Save());
    EXPECT_TRUE(c.unchanged(path));
    EXPECT_EQ(Others(), std::vector<std::string>{});
  }
}

TEST_F(PrefsTest, FileWithoutReadPermissionIsNeverSavedOver) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads a file whatever its permissions";
  Write("{\"ZorUzed02_Credit\": 4321}");
  fs::permissions(path, fs::perms::owner_write);
  eng::LogCapture log;
  Prefs::Open(path);
  EXPECT_TRUE(HasErrorLine(log, "PREFS: " + path));
  Prefs::SetInt("ZorUzed02_Credit", 1000);
  EXPECT_FALSE(Prefs::Save());
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadAll(path), "{\"ZorUzed02_Credit\": 4321}");
}

// A value of the wrong shape is not read, but the file that held it is kept aside before the
// first save that would drop it.
TEST_F(PrefsTest, WrongShapeValuesAreDroppedAndTheOriginalKeptBeforeTheSave) {
  struct Case {
    const char* key;
    const char* stored;
  };
  const Case cases[] = {
      {"ZorUzed02_Credit", "\"4321\""},          {"ZorUzed02_Credit", "4321.0"},
      {"ZorUzed02_Credit", "1e30"},              {"ZorUzed02_Credit", "4294967296"},
      {"ZorUzed02_Credit", "-2147483649"},       {"ZorUzed02_Credit", "true"},
      {"Ads_cnt", "18446744073709551615"},       {"Ads_cnt", "[1]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string other = std::string(c.key) == "Ads_cnt" ? "ZorUzed02_Credit" : "Ads_cnt";
    const std::string original = "{\"" + std::string(c.key) + "\": " + c.stored + ", \"" + other +
                                 "\": 2}";
    Write(original);
    eng::LogCapture log;
    Prefs::Open(path);
    EXPECT_EQ(Prefs::GetInt(c.key, 1000), 1000);
    EXPECT_EQ(Prefs::GetInt(other), 2);
    EXPECT_EQ(ReadAll(path), original);  // nothing is lost until a save
    Prefs::SetInt(c.key, 1000);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(ReadAll(path + ".corrupt"), original);
    EXPECT_TRUE(log.HasFragment(path + ".corrupt"));
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(Others(), std::vector<std::string>{"prefs.json.corrupt"});  // one copy, once
    Prefs::Open(path);
    EXPECT_EQ(Prefs::GetInt(c.key), 1000);
    EXPECT_EQ(Prefs::GetInt(other), 2);
  }
}

TEST_F(PrefsTest, FileOverTheSizeLimitIsTreatedAsCorrupt) {
  Write("{\"ZorUzed02_Credit\": 4321, \"pad\": \"" + std::string(1 << 20, 'x') + "\"}");
  eng::LogCapture log;
  Prefs::Open(path);
  EXPECT_FALSE(Prefs::HasKey("ZorUzed02_Credit"));
  EXPECT_TRUE(log.HasFragment("moved to"));
  EXPECT_TRUE(fs::exists(path + ".corrupt"));
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(PrefsTest, SaveThatWouldExceedTheSizeLimitFailsAndKeepsTheOldFile) {
  Prefs::Open(path);
  Prefs::SetInt("ZorUzed02_Credit", 4321);
  ASSERT_TRUE(Prefs::Save());
  Prefs::SetString("pad", std::string(1 << 20, 'x'));
  eng::LogCapture log;
  EXPECT_FALSE(Prefs::Save());
  EXPECT_TRUE(HasErrorLine(log, "PREFS:"));
  Prefs::Open(path);
  EXPECT_EQ(Prefs::GetInt("ZorUzed02_Credit"), 4321);
  EXPECT_FALSE(Prefs::HasKey("pad"));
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

// Two games on one file: every save of each must succeed and the file must always parse.
TEST_F(PrefsTest, TwoProcessesSavingTheSameFileNeverFail) {
  constexpr int kSaves = 400;
  pid_t kids[2];
  for (int k = 0; k < 2; ++k) {
    kids[k] = ::fork();
    ASSERT_GE(kids[k], 0);
    if (kids[k] == 0) {
      Prefs::Open(path);
      int failed = 0;
      for (int i = 0; i < kSaves; ++i) {
        Prefs::SetInt("ZorUzed02_Credit", 1000 * k + i);
        Prefs::SetString("who", std::string(2000 + 1000 * k, 'a' + k));
        if (!Prefs::Save()) ++failed;
      }
      ::_exit(failed > 0 ? 1 : 0);
    }
  }
  for (pid_t kid : kids) {
    int status = 0;
    ::waitpid(kid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed in " << kid;
  }
  EXPECT_FALSE(nlohmann::json::parse(ReadAll(path), nullptr, false).is_discarded());
  EXPECT_EQ(Others(), std::vector<std::string>{});
}

TEST_F(PrefsTest, SaveKilledPartWayLeavesOldOrNewValuesAndNoLeftovers) {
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
    EXPECT_TRUE(Prefs::HasKey("gen")) << "round " << round;
    // A temporary file the killed process left behind is cleared away at the next start.
    EXPECT_EQ(Others(), std::vector<std::string>{}) << "round " << round;
  }
}

// Without HOME and XDG_DATA_HOME there is no user data folder: that is said, and no folder is
// made up (the current directory is nobody's data folder).
TEST(UserDataFolder, WithoutHomeThereIsNoneAndTheLogSaysSo) {
  std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  std::string xdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  ::unsetenv("HOME");
  ::unsetenv("XDG_DATA_HOME");
  eng::LogCapture log;
  std::string folder = eng::Platform::UserDataFolder();
  if (!home.empty()) ::setenv("HOME", home.c_str(), 1);
  if (!xdg.empty()) ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
  EXPECT_EQ(folder, "");
  EXPECT_TRUE(HasErrorLine(log, "HOME"));
}

}  // namespace
