// Every resource the game names is present: the paths in the templates and the paths written in
// the code, and every template loads without an error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "engine/registry.hpp"
#include "engine/resources.hpp"
#include "engine/ui.hpp"
#include "game/common/LanguageMar.hpp"
#include "tests/support/headless.hpp"

namespace {

namespace fs = std::filesystem;
// The build must define this macro as the source folder, because the tests read assets and code
// straight from the tree.
const fs::path kRoot = PACHINKO_SOURCE_ROOT;

// A file that cannot be opened gives an empty string and no error, so callers must notice the
// failure from the content.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Searches subfolders too. The extensions need their dot, a missing folder gives an empty list
// instead of an exception, and sorting makes the order the same on each run, since directory
// iteration promises none.
std::vector<fs::path> Files(const fs::path& dir, const std::set<std::string>& exts) {
  std::vector<fs::path> out;
  if (!fs::exists(dir)) return out;
  for (auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file() && exts.count(e.path().extension().string())) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

// A resource path and the file it must be.
std::optional<std::string> Expected(const std::string& path) {
  // Searching from position 0 tests for a prefix. "Textures/Lobby/lobby_bg" becomes
  // "Textures/Lobby/lobby_bg.png", while a string outside the four folders, such as a caption,
  // gives no value and is skipped by the template check.
  if (path.rfind("Textures/", 0) == 0) return path + ".png";
  if (path.rfind("Sounds/", 0) == 0) return path + ".wav";
  if (path.rfind("Prefabs/", 0) == 0 || path.rfind("Scenes/", 0) == 0) return path + ".json";
  return std::nullopt;
}

// Visits values at any depth. Iterating an object yields its values, so key names are not
// collected.
void CollectStrings(const nlohmann::json& j, std::vector<std::string>& out) {
  if (j.is_string()) out.push_back(j.get<std::string>());
  if (j.is_array() || j.is_object())
    for (auto& v : j) CollectStrings(v, out);
}

std::vector<fs::path> Templates() {
  auto a = Files(kRoot / "assets/Prefabs", {".json"});
  auto b = Files(kRoot / "assets/Scenes", {".json"});
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(Assets, EveryPathInTheTemplatesExists) {
  int checked = 0;
  for (const fs::path& t : Templates()) {
    // The final false turns parse exceptions off: broken JSON comes back as a discarded value, and
    // the next line reports it with the file's name.
    auto doc = nlohmann::json::parse(Slurp(t), nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << t;
    std::vector<std::string> strings;
    CollectStrings(doc, strings);
    for (const std::string& s : strings)
      if (auto file = Expected(s)) {
        EXPECT_TRUE(fs::exists(kRoot / "assets" / *file)) << t.filename() << " names " << s;
        ++checked;
      }
  }
  // Without this, a wrong root or templates without paths would pass with nothing checked.
  EXPECT_GT(checked, 0);
}

TEST(Assets, EveryPathWrittenInTheCodeExists) {
  // Literal resource paths; a literal that ends in a number's place ("...MUSIC") is a family.
  const std::regex literal(R"re("((Textures|Sounds|Prefabs|Scenes)/[^"\\]+)")re");
  for (const char* dir : {"game", "ads", "app"})
    for (const fs::path& src : Files(kRoot / dir, {".cpp", ".hpp"})) {
      std::string text = Slurp(src);
      for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
        std::string path = (*it)[1];
        // The dereference relies on the pattern and Expected knowing the same four folders. A
        // folder added to the pattern must be added there as well.
        std::string file = *Expected(path);
        if (fs::exists(kRoot / "assets" / file)) continue;
        // A prefix completed at run time: some file must start with it.
        fs::path stem = kRoot / "assets" / path;
        bool family = false;
        // Iterating a missing folder would throw, so the parent is tested first. For a literal
        // ending in "MUSIC", a file such as MUSIC10.wav in that folder is enough to make it a
        // family.
        if (fs::exists(stem.parent_path()))
          for (auto& e : fs::directory_iterator(stem.parent_path()))
            family |= e.path().filename().string().rfind(stem.filename().string(), 0) == 0;
        EXPECT_TRUE(family) << src.filename() << " names " << path;
      }
    }
}

TEST(Assets, MusicTracksAndLanguageTextsArePresent) {
  for (int k = 10; k <= 14; ++k)
    EXPECT_TRUE(fs::exists(kRoot / ("assets/Sounds/PinBallGame/MUSIC" + std::to_string(k) + ".wav")));
  for (const char* lang : {"English", "ChineseTraditional", "Chinese"})
    EXPECT_TRUE(eng::Resources::LoadText(lang).bytes.has_value()) << lang;
}

class TemplateLoad : public testing_support::HeadlessTest {};

TEST_F(TemplateLoad, EveryTemplateBuildsWithoutAnError) {
  for (const fs::path& t : Templates()) {
    // Turns the file into the form Instantiate takes: relative to assets and without extension,
    // for example "Prefabs/PinBallGame/PinBallGame_16".
    std::string rel = fs::relative(t, kRoot / "assets").replace_extension("").string();
    SCOPED_TRACE(rel);
    // Each template is built in an emptied world, so objects from the one before cannot affect it.
    eng::World::Reset();
    try {
      eng::GameObject* root = eng::World::Instantiate(rel);
      EXPECT_NE(root, nullptr);
    } catch (const eng::TemplateError& e) {
      // Recorded as a failure without leaving the loop, so one run lists each template that throws
      // this error.
      ADD_FAILURE() << e.what();
    }
    eng::World::Reset();
  }
}

// The machines' panel captions come from the language texts, in the device language.
class MachineCaptions : public testing_support::HeadlessTest {};

TEST_F(MachineCaptions, PanelLabelsSpeakTheDeviceLanguage) {
  struct Case {
    const char* tag;
    const char* start;
    const char* exit;
  };
  for (const Case& c : {Case{"en", "Start", "Exit"}, Case{"zh-TW", "開始", "離開"}}) {
    for (const char* machine :
         {"Prefabs/PinBallGame/PinBallGame_16", "Prefabs/PinBallGame/PinBallGame_15"}) {
      SCOPED_TRACE(std::string(c.tag) + " " + machine);
      eng::World::Reset();
      // The language is chosen before LanguageMar and the machine are created, and two frames run
      // before the labels are read.
      eng::Platform::SetLanguageOverride(c.tag);
      eng::World::Create("LanguageMar")->AddComponent<LanguageMar>();
      eng::World::Instantiate(machine);
      Frames(2);
      // Collects the text of labels that also carry LoadWord. The captions only have to appear
      // somewhere in the set, so their place on the panel is not checked.
      std::set<std::string> shown;
      for (eng::GameObject* o : eng::World::AllObjects())
        if (o->GetComponentByName("LoadWord"))
          if (auto* label = o->GetComponent<eng::Label>()) shown.insert(label->text);
      EXPECT_TRUE(shown.count(c.start));
      EXPECT_TRUE(shown.count(c.exit));
    }
  }
  eng::World::Reset();
  // The last case leaves the override at "zh-TW", which would otherwise carry over to tests that
  // run later in the same process.
  eng::Platform::SetLanguageOverride("en");
}

}  // namespace
