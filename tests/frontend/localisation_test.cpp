// LanguageMar and LoadWord in a headless world, with language texts written by the tests.
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "game/common/LanguageMar.hpp"
#include "game/common/LoadWord.hpp"
#include "tests/frontend/frontend_fixture.hpp"
#include "tests/support/label_fit.hpp"

namespace {

using frontend_testing::FrontendTest;

// Checks how a text resource is chosen, parsed, logged and put on labels, using small scenes the
// tests build as JSON templates. A test writes its resource, lets MakeScene instantiate a language
// manager beside the labels, and runs a frame before it reads the labels; the manager's answers
// and the log are ready as soon as the scene is built. Tests that go through several languages
// reset the world between rounds. The last two tests use the real templates and resources instead.
class Localisation : public FrontendTest {
 protected:
  // A scene with the language manager (configured for `language`) and one label per key.
  eng::GameObject* MakeScene(const std::string& name, const std::string& language,
                             const std::vector<std::string>& keys) {
    // Lang comes first, so each label can bring its own leading comma. Names and keys go in
    // unescaped and must hold no quote or backslash.
    std::string json = R"({"name":")" + name + R"(","children":[{"name":"Lang","components":[)" +
                       R"({"type":"LanguageMar","language":")" + language + R"("}]})";
    // An untouched label is recognisable by its text: key Who gives object L_Who showing "template
    // Who".
    for (const auto& k : keys)
      json += R"(,{"name":"L_)" + k + R"(","components":[{"type":"Label","text":"template )" + k +
              R"("},{"type":"LoadWord","keyWord":")" + k + R"("}]})";
    json += "]}";
    WriteAsset("Prefabs/Test/" + name + ".json", json);
    return eng::World::Instantiate("Prefabs/Test/" + name);
  }
};

TEST_F(Localisation, DeviceLanguageChoosesTheResource) {
  WriteAsset("Texts/TestDefault.txt", "Who:default\n");
  struct Case {
    const char* tag;
    const char* shown;
  } cases[] = {{"zh-TW", "彈珠天堂"}, {"zh", "彈珠天堂"}, {"zh-CN", "default"}, {"en-GB", "default"}};
  int n = 0;
  for (const auto& c : cases) {
    eng::World::Reset();
    // Set before the scene is built, because the resource is chosen and loaded while the template
    // is instantiated.
    eng::Platform::SetLanguageOverride(c.tag);
    // The Chinese resources are the real ones; the default is the test's own.
    MakeScene("Choice" + std::to_string(n++), "TestDefault", {"Who", "Lobby_Title"});
    Frames(1);
    // Who reads "default" when the test's own resource was loaded; otherwise the title from the
    // real resource is compared.
    std::string shown = LabelText("L_Who") == "default" ? "default" : LabelText("L_Lobby_Title");
    EXPECT_EQ(shown, c.shown) << c.tag;
  }
}

TEST_F(Localisation, LabelsShowTheirTextsWithBarsAsLineBreaks) {
  WriteAsset("Texts/TestShow.txt", "Two:first|second\r\nPlain:just text\n\n Spaced :x\n");
  MakeScene("Show", "TestShow", {"Two", "Plain"});
  Frames(1);
  EXPECT_EQ(LabelText("L_Two"), "first\nsecond\r");  // CR LF: the CR is part of the value
  EXPECT_EQ(LabelText("L_Plain"), "just text");
  LanguageMar* mar = LanguageMar::Instance();
  ASSERT_NE(mar, nullptr);
  // The manager keeps the bar as it stands in the file; it turns into a line break on the way to
  // the label.
  EXPECT_EQ(mar->GetTest("Two"), std::optional<std::string>("first|second\r"));
  EXPECT_EQ(mar->GetTest(" Spaced "), std::optional<std::string>("x"));
  EXPECT_EQ(mar->GetTest("Spaced"), std::nullopt);
  EXPECT_EQ(mar->GetTest("plain"), std::nullopt);  // letter case counts
}

TEST_F(Localisation, LoadingLogsEveryEntryInFileOrder) {
  WriteAsset("Texts/TestLog.txt", "B:2\nA:1\n");
  // The capture must exist before MakeScene, since loading writes its lines during instantiation;
  // no frame is run here.
  eng::LogCapture log;
  MakeScene("Log", "TestLog", {});
  std::vector<std::string> entries;
  for (const auto& t : log.Texts())
    if (t.rfind("Key:", 0) == 0) entries.push_back(t);
  EXPECT_EQ(entries, (std::vector<std::string>{"Key:BValue:2", "Key:AValue:1"}));
}

TEST_F(Localisation, ByteOrderMarkKeepsTheFirstEntry) {
  // The literal is split after the mark because F is a hex digit and would otherwise be read into
  // the \xBF escape. If the mark were not skipped it would become part of the first key, and
  // looking up First would find nothing.
  WriteAsset("Texts/TestBom.txt", "\xEF\xBB\xBF" "First:one\r\nSecond:two\r\n");
  MakeScene("Bom", "TestBom", {"First"});
  Frames(1);
  EXPECT_EQ(LabelText("L_First"), "one\r");
  EXPECT_EQ(LanguageMar::Instance()->GetTest("First"), std::optional<std::string>("one\r"));
}

// Neither a line without ':' nor a repeated key is allowed; the log says what the map holds.
TEST_F(Localisation, MalformedLinesAreWarnedAboutWithWhatIsKept) {
  WriteAsset("Texts/TestBad.txt", "A:one\nLonely\nA:two\r\nB:x\nC:Time: 10 s\n");
  eng::LogCapture log;
  MakeScene("Bad", "TestBad", {});
  std::vector<std::string> info, warnings;
  for (const auto& l : log.Lines()) {
    if (l.level == eng::LogLevel::Warning) warnings.push_back(l.text);
    if (l.level == eng::LogLevel::Info && l.text.rfind("Key:", 0) == 0) info.push_back(l.text);
  }
  // The repeated A gets no second line, and C stops at its second colon: "C:Time: 10 s" yields
  // "Time".
  EXPECT_EQ(info, (std::vector<std::string>{"Key:AValue:one", "Key:LonelyValue:", "Key:BValue:x",
                                            "Key:CValue:Time"}));
  // File lines are counted from 1. The carriage return in the dropped text is spelled out as a
  // backslash and an r, so the message stays on one line.
  EXPECT_EQ(warnings,
            (std::vector<std::string>{
                "LANGUAGE: TestBad line 2 has no \":\"; \"Lonely\" is kept with an empty text",
                "LANGUAGE: TestBad line 3 repeats the key \"A\": its first text \"one\" stays, "
                "\"two\\r\" is dropped",
                "LANGUAGE: TestBad line 5 has a second \":\"; the text ends before it and "
                "\": 10 s\" is dropped"}));
  EXPECT_EQ(LanguageMar::Instance()->GetTest("A"), std::optional<std::string>("one"));
  // A key kept with an empty text differs from an absent one, which gives nullopt.
  EXPECT_EQ(LanguageMar::Instance()->GetTest("Lonely"), std::optional<std::string>(""));
}

// A text over the limit is not read at all: one line, and no texts.
TEST_F(Localisation, OversizedTextIsOneWarningAndNoTexts) {
  std::string big;
  for (int i = 0; big.size() <= 1024 * 1024; ++i) big += "Key" + std::to_string(i) + ":text\n";
  WriteAsset("Texts/TestBig.txt", big);
  eng::LogCapture log;
  MakeScene("Big", "TestBig", {});
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"LANGUAGE: 'Texts/TestBig.txt' is larger than "
                                                  "the 1 MiB a language text may have; no texts "
                                                  "are loaded"});
  EXPECT_EQ(LanguageMar::Instance()->GetTest("Key1"), std::nullopt);
}

// A text with a fault on every line says so in a few lines, however many lines it has.
TEST_F(Localisation, ManyMalformedLinesAreCollapsedIntoACount) {
  std::string text = "A:one\n";
  for (int i = 0; i < 1000; ++i) text += "A:again\n";
  WriteAsset("Texts/TestRepeat.txt", text);
  eng::LogCapture log;
  MakeScene("Repeat", "TestRepeat", {});
  std::vector<std::string> warnings;
  for (const auto& l : log.Lines())
    if (l.level == eng::LogLevel::Warning) warnings.push_back(l.text);
  ASSERT_EQ(warnings.size(), 6u);
  EXPECT_EQ(warnings[0], "LANGUAGE: TestRepeat line 2 repeats the key \"A\": its first text \"one\" "
                         "stays, \"again\" is dropped");
  EXPECT_EQ(warnings[5], "LANGUAGE: TestRepeat: 995 more warnings like these not shown (1000 in all)");
  EXPECT_EQ(LanguageMar::Instance()->GetTest("A"), std::optional<std::string>("one"));
}

TEST_F(Localisation, MissingResourceWarnsAndEveryLabelKeepsItsText) {
  eng::LogCapture log;
  MakeScene("Missing", "NoSuchLanguage", {"Lobby_Title"});
  Frames(1);
  EXPECT_TRUE(log.Has("没有此语言的预编译"));
  EXPECT_EQ(LabelText("L_Lobby_Title"), "template Lobby_Title");
  EXPECT_EQ(LanguageMar::Instance()->GetTest("Lobby_Title"), std::nullopt);
}

TEST_F(Localisation, AbsentKeyKeepsTemplateTextAndWarnsOncePerKey) {
  WriteAsset("Texts/TestAbsent.txt", "Known:yes\n");
  eng::LogCapture log;
  MakeScene("Absent1", "TestAbsent", {"Known", "UnknownKeyA"});
  Frames(1);
  // The first scene is still in the world, so the second brings another manager and another label
  // with the same unknown key.
  MakeScene("Absent2", "TestAbsent", {"UnknownKeyA"});
  Frames(1);
  EXPECT_EQ(LabelText("L_Known"), "yes");
  for (eng::GameObject* o : eng::World::FindAll("L_UnknownKeyA"))
    EXPECT_EQ(o->GetComponent<eng::Label>()->text, "template UnknownKeyA");
  int warnings = 0;
  for (const auto& l : log.Lines())
    if (l.level == eng::LogLevel::Warning && l.text.find("UnknownKeyA") != std::string::npos) ++warnings;
  // A warning per label or per manager would make this 2.
  EXPECT_EQ(warnings, 1);
}

// A label hidden when its screen is built (a cue, a dialog caption) is drawn in the frame it is
// shown, before any Start of its own: it has its language's word from its creation on.
TEST_F(Localisation, HiddenLabelHasItsWordBeforeItsFirstFrame) {
  WriteAsset("Texts/TestHidden.txt", "Shown:word\n");
  WriteAsset("Prefabs/Test/Hidden.json",
             R"({"name":"Hidden","children":[{"name":"Lang","components":[)"
             R"({"type":"LanguageMar","language":"TestHidden"}]},)"
             R"({"name":"Box","active":false,"children":[{"name":"L","components":[)"
             R"({"type":"Label","text":"template"},{"type":"LoadWord","keyWord":"Shown"}]}]}]})");
  eng::GameObject* box = eng::World::Instantiate("Prefabs/Test/Hidden")->FindInTree("Box");
  ASSERT_NE(box, nullptr);
  box->SetActive(true);  // shown before a frame has run
  EXPECT_EQ(LabelText("L"), "word");
}

TEST_F(Localisation, LabelWithoutLanguageManagerKeepsItsText) {
  WriteAsset("Prefabs/Test/Orphan.json",
             R"({"name":"Orphan","components":[{"type":"Label","text":"mine"},)"
             R"({"type":"LoadWord","keyWord":"Lobby_Title"}]})");
  ASSERT_EQ(LanguageMar::Instance(), nullptr);
  eng::World::Instantiate("Prefabs/Test/Orphan");
  Frames(1);
  EXPECT_EQ(LabelText("Orphan"), "mine");
}

// Every label of the front end's templates has a key in each of the three resources.
TEST_F(Localisation, EveryFrontEndKeyHasTextInEveryLanguage) {
  for (const char* tag : {"en", "zh-TW", "zh"}) {
    eng::World::Reset();
    eng::Platform::SetLanguageOverride(tag);
    // A fresh capture per language, opened before the manager loads and read before the templates
    // are built, so only loading is judged.
    eng::LogCapture log;
    eng::World::Create("Lang")->AddComponent<LanguageMar>();  // as the starting scene has it
    for (const auto& l : log.Lines())  // a shipped text loses nothing to the format
      EXPECT_NE(l.level, eng::LogLevel::Warning) << tag << ": " << l.text;
    eng::World::Instantiate("Prefabs/Loading");
    eng::World::Instantiate("Prefabs/GameMenu");
    ASSERT_NE(LanguageMar::Instance(), nullptr);
    int labels = 0;
    for (eng::GameObject* o : eng::World::AllObjects())
      if (auto* w = o->GetComponent<LoadWord>()) {
        ++labels;
        EXPECT_TRUE(LanguageMar::Instance()->GetTest(w->keyWord)) << tag << ": " << w->keyWord;
      }
    // Keeps the loop above from passing merely because no label was found.
    EXPECT_GT(labels, 8) << tag;
  }
}

// Every word of the front end's screens stays inside its label, in each language.
TEST_F(Localisation, EveryFrontEndWordFitsItsLabelInEveryLanguage) {
  for (const char* tag : {"en", "zh-TW", "zh"}) {
    eng::World::Reset();
    eng::Platform::SetLanguageOverride(tag);
    eng::World::Create("Lang")->AddComponent<LanguageMar>();
    eng::World::Instantiate("Prefabs/Loading");
    eng::World::Instantiate("Prefabs/GameMenu");
    // The labels take their words in this frame; without it the templates' own texts could be
    // measured.
    Frames(1);
    for (eng::GameObject* o : eng::World::AllObjects())
      if (o->GetComponent<LoadWord>())
        if (auto* label = o->GetComponent<eng::Label>())
          EXPECT_TRUE(testing_support::DrawnInsideItsBox(*label, label->text)) << tag;
  }
}

}  // namespace
