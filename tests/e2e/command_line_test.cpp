// The real binary as a player or a script starts it: every option checked (a bad one refused
// with one line and the usage), pictures every K frames in each kind of run, and a machine
// without a sound device told so once.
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

// Each refusal is one line naming the option, then the usage, exit 2, and nothing run. The
// runs see a data folder of the test's own: a refusal that fails would not play on the
// machine's stored balance, and one that never ends is cut by the time limit.
TEST_F(CommandLine, EveryBadOptionIsRefusedWithOneLineAndTheUsage) {
  ::setenv("XDG_DATA_HOME", dir.c_str(), 1);
  auto run = [](const std::string& args) { return RunPachinko(Words(args), {}, 30); };
  PachinkoRun help = run("--help");
  EXPECT_EQ(help.exitCode, 0) << help.err;
  const std::string usage = help.out.substr(0, help.out.find("\n\n") + 1);
  EXPECT_EQ(usage.rfind("usage: pachinko", 0), 0u) << help.out;

  const std::string folder = (dir / "shots").string();
  struct Case { std::string args, line; } cases[] = {
      {"--headless --frames abc", "--frames: 'abc' is not a whole number of at least 1"},
      {"--headless --frames 0", "--frames: '0' is not a whole number of at least 1"},
      {"--headless --frames", "--frames needs a value"},
      {"--seed --headless", "--seed: '--headless' is not a whole number from 1 to 4294967295"},
      {"--headless --bogus", "--bogus is not an option"},
      {"--headless --bogus=1", "--bogus is not an option"},
      {"--headless extra", "'extra' is not an option or a mode"},
      {"--headless --seed abc", "--seed: 'abc' is not a whole number from 1 to 4294967295"},
      {"--headless --seed -1", "--seed: '-1' is not a whole number from 1 to 4294967295"},
      {"--headless --seed=0", "--seed: '0' is not a whole number from 1 to 4294967295"},
      {"--headless --seed 4294967296", "--seed: '4294967296' is not a whole number from 1 to 4294967295"},
      {"--headless --seed 1 --seed=2", "--seed is given more than once"},
      {"--headless --lang xx", "--lang: 'xx' is not one of en, zh-TW, zh-CN"},
      {"--headless --ads maybe", "--ads: 'maybe' is not one of on, off, flaky"},
      {"--renderer vulkan", "--renderer: 'vulkan' is not one of software, gpu"},
      {"--headless --every 0 --screenshot " + folder, "--every: '0' is not a whole number of at least 1"},
      {"--headless --plays 3", "--plays does not apply to the game"},
      {"--headless --autoplay --frames 5", "--frames does not apply to --autoplay"},
      {"--headless --autoplay --scene Scenes/Start", "--scene does not apply to --autoplay"},
      {"--headless --autoplay --plays 0", "--plays: '0' is not a whole number from 1 to 2147483647"},
      {"--headless --autoplay --plays x", "--plays: 'x' is not a whole number from 1 to 2147483647"},
      {"sim --machine 14", "--machine: '14' is not one of 16, 15"},
      {"sim --plays 0", "--plays: '0' is not a whole number of at least 1"},
      {"sim --block 0", "--block: '0' is not a whole number of at least 1"},
      {"sim --seed abc", "--seed: 'abc' is not a whole number from 1 to 4294967295"},
      {"sim --headless", "--headless is not an option of sim"},
      {"sim extra", "'extra' is not an option of sim"},
      {"--headless sim", "--headless does not apply to sim (its options follow the word sim)"},
      {"sim --jobs 0", "--jobs: '0' is not a whole number from 1 to 1024"},
      {"sim --jobs many", "--jobs: 'many' is not a whole number from 1 to 1024"},
      {"sim --blocks 3", "--blocks: '3' is not FIRST..LAST (whole numbers, FIRST <= LAST)"},
      {"sim --blocks 4..2", "--blocks: '4..2' is not FIRST..LAST (whole numbers, FIRST <= LAST)"},
      {"sim --blocks -1..2", "--blocks: '-1..2' is not FIRST..LAST (whole numbers, FIRST <= LAST)"},
      {"sim --blocks ..2", "--blocks: '..2' is not FIRST..LAST (whole numbers, FIRST <= LAST)"},
      {"sim --plays 10 --block 5 --blocks 1..2",
       "--blocks: '1..2' goes past the run's last block, 1 (--plays 10 in blocks of 5)"},
      {"sim --blocks 0..5", "--blocks: '0..5' goes past the run's last block, 0 (--plays 100 in blocks of 500)"},
      {"sim merge", "sim merge needs the partial results to merge"},
      {"sim --seed 2 merge a.json", "--seed does not apply to sim merge"},
      {"sim merge --plays 3 a.json", "--plays is not an option of sim merge"},
  };
  for (const Case& c : cases) {
    PachinkoRun r = run(c.args);
    EXPECT_FALSE(r.timedOut) << c.args;
    EXPECT_EQ(r.exitCode, 2) << c.args;
    EXPECT_EQ(r.err, "pachinko: " + c.line + "\n" + usage) << c.args;
    EXPECT_EQ(r.out, "") << c.args;
  }
  EXPECT_FALSE(fs::exists(dir / "SmallStudio")) << "a refused run stored preferences";
  ::unsetenv("XDG_DATA_HOME");
}

// The forms that work: both spellings of a value (the web page passes "--seed=7 --lang=zh-TW
// --ads=on"), the help naming every option of every mode, and the version of the build.
TEST_F(CommandLine, GoodFormsRunAndTheHelpNamesEveryOption) {
  for (const std::string& args :
       {std::string("--headless --frames 2 --seed 7 --lang zh-TW --ads on --renderer software"),
        std::string("--headless --frames=2 --seed=7 --lang=zh-TW --ads=on"),
        std::string("--headless --frames 2 --every 1 --screenshot ") + (dir / "shots").string()}) {
    PachinkoRun r = Run(args);
    EXPECT_EQ(r.exitCode, 0) << args << "\n" << r.err;
  }
  EXPECT_EQ(Files(dir / "shots"), (std::set<std::string>{Frame(1), Frame(2)}));
  PachinkoRun sim = RunPachinko({"sim", "--machine", "15", "--plays", "1", "--seed", "2", "--block", "1"});
  EXPECT_EQ(sim.exitCode, 0) << sim.err;
  EXPECT_TRUE(nlohmann::json::accept(sim.out)) << sim.out;

  PachinkoRun help = RunPachinko({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.err, "");
  for (const char* option :
       {"--headless", "--scene", "--frames", "--screenshot", "--every", "--seed", "--lang", "--prefs",
        "--ads", "--renderer", "--autoplay", "--plays", "--verbose", "--help", "--version", "sim",
        "--machine", "--block", "--stuck", "--jobs", "--blocks", "merge"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option << " is missing from\n" << help.out;
  PachinkoRun version = RunPachinko({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, std::string("pachinko ") + PACHINKO_VERSION + "\n");
}

// A normal start says what a user needs, in English: no text keys, no ad SDK chatter, no
// simulated ad failure as an error. --verbose gives the whole debug log, each line as it was.
TEST_F(CommandLine, DefaultLogIsQuietAndVerboseHasTheDebugLog) {
  const std::string args = "--headless --frames 1500 --ads flaky --seed 3";
  PachinkoRun quiet = Run(args);
  ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
  EXPECT_EQ(quiet.err, "[INFO] PREFS: using " + (dir / "prefs.json").string() + "\n");
  PachinkoRun verbose = Run(args + " --verbose");
  ASSERT_EQ(verbose.exitCode, 0) << verbose.err;
  for (const char* line : {"[INFO] Key:Lobby_QuitValue:Quit", "[INFO] Loading banner ad.",
                           "[ERROR] 獎勵式廣告載入失敗. 錯誤碼: -1, 錯誤訊息: Internal error."})
    EXPECT_NE(verbose.err.find(std::string(line) + "\n"), std::string::npos) << line;
  EXPECT_NE(verbose.err.find(quiet.err), std::string::npos);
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
