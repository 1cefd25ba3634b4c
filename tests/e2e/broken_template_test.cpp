// The real binary on an assets folder with one template broken: it must stop with exit code 2
// and one error line that names the file, the object and the field, never abort and never run
// on to an empty screen.
// These are a designer's mistakes in well-formed templates; broken files of every kind are the
// table in hostile_files_test.cpp.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/e2e/pachinko_run.hpp"

namespace {

namespace fs = std::filesystem;

// The loader's error lines among what the game logged.
std::vector<std::string> TemplateErrors(const std::string& log) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = log.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string line = log.substr(start, end - start);
    if (line.rfind("[ERROR] ", 0) == 0 && line.find("TEMPLATE") != std::string::npos)
      lines.push_back(line.substr(8));
  }
  return lines;
}

// The template at `file` with the field `field` taken out of the root's components.
std::string WithoutField(const fs::path& file, const char* field) {
  nlohmann::json t = nlohmann::json::parse(std::ifstream(file));
  for (auto& c : t["components"]) c.erase(field);
  return t.dump();
}

// The game on another assets folder.
e2e::PachinkoRun Game(const fs::path& assets, std::vector<std::string> args) {
  setenv("PACHINKO_ASSETS", assets.c_str(), 1);
  std::vector<std::string> all = {"--headless", "--ads", "off"};
  all.insert(all.end(), args.begin(), args.end());
  e2e::PachinkoRun r = e2e::RunPachinko(all);
  unsetenv("PACHINKO_ASSETS");
  return r;
}

TEST(BrokenTemplate, TheGameStopsWithExitCodeTwoAndOneLine) {
  struct Case {
    const char* file;     // under assets/, replaced
    const char* content;
    const char* scene;    // "" for the normal start
    const char* message;  // the one error line
    const char* drop = nullptr;  // when set: the real file with this field of the root left out
  };
  const Case cases[] = {
      {"Scenes/Start", R"({"name": 5})", "",
       "TEMPLATE: Scenes/Start: object at the top field 'name': expects a string"},
      // The lobby is built once the loading screen is done; it must not leave the screen empty.
      {"Prefabs/GameMenu",
       R"({"name": "GameMenu", "components": [{"type": "MyLobby", "Txt_MyCoins": 5}]})", "",
       "TEMPLATE: Prefabs/GameMenu: object 'GameMenu' component 'MyLobby' field 'Txt_MyCoins': "
       "expects an object name"},
      // A label the loading screen blinks, left out: stopped at load, not a screen that
      // quietly never blinks.
      {"Prefabs/Loading", R"({"name": "Loading", "components": [{"type": "Loading"}]})", "",
       "TEMPLATE: Prefabs/Loading: object 'Loading' component 'Loading' field 'Txt_Load': "
       "required, but not set"},
      // Balls and small lamps are made in play, from templates the machine names.
      {"Prefabs/PinBallGame/Shared/Ball",
       R"({"name": "Ball", "components": [{"type": "Sprite", "color": "#gg0000"}]})",
       "Prefabs/PinBallGame/PinBallGame_16",
       "TEMPLATE: Prefabs/PinBallGame/PinBallGame_16: object 'PinBallGame_16' component "
       "'Cs_PlayBall16' field 'BallSource': names a broken template: "
       "Prefabs/PinBallGame/Shared/Ball: object 'Ball' component 'Sprite' field 'color': "
       "expects #rrggbb[aa]"},
      {"Prefabs/PinBallGame/Shared/SmallLamp", R"({"name": ["Small_Light"]})",
       "Prefabs/PinBallGame/PinBallGame_15",
       "TEMPLATE: Prefabs/PinBallGame/PinBallGame_15: object 'PinBallGame_15' component "
       "'Cs_PlayBall15' field 'Small_LightSource': names a broken template: "
       "Prefabs/PinBallGame/Shared/SmallLamp: object at the top field 'name': expects a string"},
      // A cabinet object the controller drives, left out: stopped at load, not a machine
      // whose music or win line quietly never comes.
      {"Prefabs/PinBallGame/PinBallGame_15", nullptr, "Prefabs/PinBallGame/PinBallGame_15",
       "TEMPLATE: Prefabs/PinBallGame/PinBallGame_15: object 'PinBallGame_15' component "
       "'Cs_PlayBall15' field 'Cs_Open': required, but not set",
       "Cs_Open"},
      {"Prefabs/PinBallGame/PinBallGame_16", nullptr, "Prefabs/PinBallGame/PinBallGame_16",
       "TEMPLATE: Prefabs/PinBallGame/PinBallGame_16: object 'PinBallGame_16' component "
       "'Cs_PlayBall16' field 'Txt_MyWin': required, but not set",
       "Txt_MyWin"},
      {"Prefabs/PinBallGame/PinBallGame_16", nullptr, "Prefabs/PinBallGame/PinBallGame_16",
       "TEMPLATE: Prefabs/PinBallGame/PinBallGame_16: object 'PinBallGame_16' component "
       "'Cs_PlayBall16' field 'Cs_Cues': required, but not set",
       "Cs_Cues"},
      {"Prefabs/PinBallGame/Shared/PlayCues", nullptr, "Prefabs/PinBallGame/PinBallGame_16",
       "TEMPLATE: Prefabs/PinBallGame/Shared/PlayCues: object 'PlayCues' component 'PlayCues' "
       "field 'Banner_Win': required, but not set",
       "Banner_Win"},
  };
  fs::path dir = fs::temp_directory_path() / ("pachinko-broken-" + std::to_string(::getpid()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    fs::remove_all(dir);
    e2e::Mirror(PACHINKO_SOURCE_ASSETS, dir / "assets");
    fs::path target = dir / "assets" / (std::string(c.file) + ".json");
    std::string content = c.content ? c.content : WithoutField(target, c.drop);
    fs::remove(target);
    std::ofstream(target) << content;
    std::vector<std::string> args = {"--frames", "900", "--prefs", (dir / "prefs.json").string()};
    if (*c.scene) args.insert(args.end(), {"--scene", c.scene});
    e2e::PachinkoRun r = Game(dir / "assets", args);
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_EQ(TemplateErrors(r.err), std::vector<std::string>{c.message}) << r.err;
    EXPECT_EQ(r.err.find("terminate"), std::string::npos) << r.err;
  }
  fs::remove_all(dir);
}

// The bot meets the same typo as a player would and stops the same way, not as a bot that
// gave up on a screen.
TEST(BrokenTemplate, AutoplayStopsWithExitCodeTwoToo) {
  fs::path dir = fs::temp_directory_path() / ("pachinko-broken-bot-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  e2e::Mirror(PACHINKO_SOURCE_ASSETS, dir / "assets");
  fs::path lobby = dir / "assets" / "Prefabs" / "GameMenu.json";
  fs::remove(lobby);
  std::ofstream(lobby) << R"({"name": "GameMenu", "children": [7]})";
  e2e::PachinkoRun r = Game(dir / "assets", {"--autoplay", "--plays", "1", "--prefs",
                                             (dir / "prefs.json").string()});
  EXPECT_EQ(r.exitCode, 2) << r.err;
  EXPECT_EQ(TemplateErrors(r.err).size(), 1u) << r.err;
  EXPECT_EQ(r.err.find("terminate"), std::string::npos) << r.err;
  fs::remove_all(dir);
}

}  // namespace
