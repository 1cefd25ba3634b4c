// The real binary as a player or a script starts it: pictures every K frames in each kind of
// run, options that would be ignored refused with one line, and a machine without a sound
// device told so once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/pachinko_run.hpp"

namespace {

namespace fs = std::filesystem;
using e2e::PachinkoRun;
using e2e::RunPachinko;

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("pachinko-cli-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  PachinkoRun Run(const std::string& args) {
    std::vector<std::string> argv = Words(args);
    argv.push_back("--prefs");
    argv.push_back((dir / "prefs.json").string());
    return RunPachinko(argv);
  }
  std::set<std::string> Files(const fs::path& folder) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
    return out;
  }
  fs::path dir;
};

std::string Frame(long long n) {
  char name[32];
  std::snprintf(name, sizeof name, "frame-%06lld.png", n);
  return name;
}

TEST_F(CommandLine, EveryKFramesInAPlainRunAndInAutoplay) {
  PachinkoRun scene = Run("--headless --frames 25 --every 10 --screenshot " + (dir / "scene").string());
  ASSERT_EQ(scene.exitCode, 0) << scene.err;
  EXPECT_EQ(Files(dir / "scene"), (std::set<std::string>{Frame(10), Frame(20)}));

  PachinkoRun bot = Run("--headless --autoplay --plays 1 --seed 3 --every 500 --screenshot " +
                        (dir / "bot").string());
  ASSERT_EQ(bot.exitCode, 0) << bot.err;
  long long frames = nlohmann::json::parse(bot.out)["frames"].get<long long>();
  ASSERT_GT(frames, 1000);
  std::set<std::string> files = Files(dir / "bot");
  EXPECT_TRUE(files.count("loading.png"));  // the bot's own screens as well
  std::set<std::string> periodic;
  for (const std::string& f : files)
    if (f.rfind("frame-", 0) == 0) periodic.insert(f);
  std::set<std::string> expected;
  for (long long n = 500; n <= frames; n += 500) expected.insert(Frame(n));
  EXPECT_EQ(periodic, expected);
}

TEST_F(CommandLine, AnEveryThatWouldBeIgnoredIsRefused) {
  const std::string folder = (dir / "shots").string(), file = (dir / "shot.png").string();
  for (const std::string& args : std::vector<std::string>{
           "--headless --frames 5 --every 10", "--headless --frames 5 --every 10 --screenshot " + file,
        "--headless --frames 5 --every 0 --screenshot " + folder,
        "--headless --autoplay --plays 1 --every 10",
        "--headless --autoplay --plays 1 --every -3 --screenshot " + folder}) {
    PachinkoRun r = Run(args);
    EXPECT_EQ(r.exitCode, 2) << args;
    EXPECT_NE(r.err.find("pachinko: --every"), std::string::npos) << args << "\n" << r.err;
    EXPECT_EQ(r.out, "") << args;  // nothing played
    EXPECT_FALSE(fs::exists(file)) << args;
  }
}

// A window on a machine whose sound device cannot be opened (here a card that does not exist):
// one line of the game's own, nothing from the sound library. The window is drawn in software:
// the GL driver is not the subject, and what it keeps at exit reads as leaks to the sanitizer.
TEST_F(CommandLine, NoSoundDeviceIsOneLine) {
  const std::vector<std::pair<const char*, const char*>> env{
      {"SDL_VIDEODRIVER", "offscreen"}, {"SDL_FRAMEBUFFER_ACCELERATION", "0"},
      {"SDL_RENDER_DRIVER", "software"}, {"SDL_AUDIODRIVER", "alsa"}, {"AUDIODEV", "hw:99"}};
  for (auto [name, value] : env) ::setenv(name, value, 1);
  PachinkoRun r = Run("--frames 5");
  for (auto [name, value] : env) ::unsetenv(name);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  int audioLines = 0;
  std::istringstream lines(r.err);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_EQ(line.find("ALSA lib"), std::string::npos) << line;
    audioLines += line.find("AUDIO:") != std::string::npos;
  }
  EXPECT_EQ(audioLines, 1) << r.err;
}

}  // namespace
