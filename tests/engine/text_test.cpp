// Text: which font is used, what it is checked against at start, and how a label's text becomes
// glyph quads.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/internal/text.hpp"
#include "engine/log.hpp"
#include "engine/ui.hpp"
#include "tests/engine/probe.hpp"

namespace fs = std::filesystem;
using eng::World;

namespace {

std::vector<eng::UiVertex> Mesh(const std::string& text, int fontSize = 32) {
  eng::GameObject* o = World::Create("Text");
  o->SetPosition({240, 427, 0});
  auto* label = o->AddComponent<eng::Label>();
  label->text = text;
  label->fontSize = fontSize;
  label->size = {400, 200};
  return label->BuildMesh();
}

bool SameQuads(const std::vector<eng::UiVertex>& a, const std::vector<eng::UiVertex>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].position.x != b[i].position.x || a[i].position.y != b[i].position.y ||
        a[i].uv.x != b[i].uv.x || a[i].uv.y != b[i].uv.y)
      return false;
  return true;
}

TEST_F(EngineTest, ControlCharactersGetNoGlyphQuadAndNoRoom) {
  struct Case {
    const char* text;
    const char* drawnAs;
  } cases[] = {
      {"a\r\nb", "a\nb"},          // a CR LF language file keeps its CR
      {"one\r", "one"},            // also at the very end
      {"x\x01y\x1b\x7fz", "xyz"},  // any other control
      {"a\xc2\x85" "b", "ab"},     // C1 controls too
  };
  for (const auto& c : cases) {
    auto mesh = Mesh(c.text);
    EXPECT_TRUE(SameQuads(mesh, Mesh(c.drawnAs))) << c.drawnAs;
    std::string visible = c.drawnAs;
    std::erase(visible, '\n');
    EXPECT_EQ(mesh.size(), 4 * visible.size()) << c.drawnAs;
  }
}

// On a glass of more pixels than the design's a label is laid out in glyphs of the size drawn
// there, shrunk back into design units: the same text in about the same box, each glyph's quad
// exactly its atlas cell at that scale (so it is drawn pixel for pixel), and at scale 1 the
// design-size layout itself.
TEST_F(EngineTest, LabelAtTheGlassScaleUsesGlyphsOfTheDrawnSize) {
  eng::GameObject* o = World::Create("Text");
  o->SetPosition({240, 427, 0});
  auto* label = o->AddComponent<eng::Label>();
  label->text = "COINS 1000\nPay Table";
  label->fontSize = 24;
  label->size = {400, 200};
  EXPECT_TRUE(SameQuads(eng::internal::LabelMesh(*label, 1), label->BuildMesh()));
  const auto design = label->BuildMesh();
  for (float scale : {2.0f, 2.25f, 2.625f}) {
    SCOPED_TRACE(scale);
    const int px = eng::internal::DrawnPixelSize(*label, scale);
    EXPECT_EQ(px, static_cast<int>(std::lround(24 * scale)));
    const auto mesh = eng::internal::LabelMesh(*label, scale);
    ASSERT_EQ(mesh.size(), design.size());
    auto atlas = eng::internal::FontAtlas(px);
    ASSERT_TRUE(atlas);
    for (size_t q = 0; q < mesh.size(); q += 4) {
      const float w = (mesh[q + 2].position.x - mesh[q].position.x) * scale;
      const float cells = (mesh[q + 2].uv.x - mesh[q].uv.x) * static_cast<float>(atlas->width());
      EXPECT_NEAR(w, cells, 1e-3f);
      // Each size's advances are whole pixels of their own: along a line of ten glyphs the
      // roundings add up to a few design units, no more.
      EXPECT_NEAR(mesh[q].position.x, design[q].position.x, 3);
      EXPECT_NEAR(mesh[q].position.y, design[q].position.y, 3);
    }
  }
}

// A byte that starts no well-formed character is one '?', and the bytes after it are read
// afresh: it must not swallow a line break or a letter.
TEST_F(EngineTest, BrokenUtf8IsOneQuestionMarkPerByteAndSwallowsNothing) {
  struct Case {
    const char* text;
    const char* drawnAs;
  } cases[] = {
      {"A\xc3\nB", "A?\nB"},     // a lead byte cut off by the end of a line
      {"x\xe4\xb8y", "x??y"},     // a three-byte character missing its last byte
      {"\xc0\xafz", "??z"},       // an overlong slash
      {"q\xed\xa0\x80", "q???"},  // a surrogate
  };
  for (const auto& c : cases) EXPECT_TRUE(SameQuads(Mesh(c.text), Mesh(c.drawnAs))) << c.drawnAs;
}

struct Extent {
  float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
};

Extent Bounds(const std::vector<eng::UiVertex>& mesh) {
  Extent e;
  for (const auto& v : mesh) {
    e.left = std::min(e.left, v.position.x);
    e.right = std::max(e.right, v.position.x);
    e.bottom = std::min(e.bottom, v.position.y);
    e.top = std::max(e.top, v.position.y);
  }
  return e;
}

// A label that fits its text keeps its font while the text fits, and otherwise draws it
// smaller, inside its box, in any alignment and language.
TEST_F(EngineTest, FittingLabelShrinksALongTextIntoItsBoxAndKeepsAShortOne) {
  struct Case {
    const char* text;
    const char* align;
    float boxW, boxH;
    bool shrinks;
  } cases[] = {
      {"Gold coins are not enough!", "center", 128, 40, true},
      {"金幣不足！金幣不足！金幣不足！", "center", 128, 40, true},
      {"Lucky! hit Free +1000", "right", 128, 40, true},
      {"4 Line Win +12000", "left", 128, 40, true},
      {"one\ntwo\nthree", "center", 200, 40, true},  // too tall, not too wide
      {"You Lose!", "center", 128, 40, false},
      {"+50", "center", 128, 40, false},
      {"", "center", 128, 40, false},
  };
  for (const auto& c : cases) {
    eng::GameObject* o = World::Create("Fitted");
    o->SetPosition({406, 822, 0});
    auto* label = o->AddComponent<eng::Label>();
    label->text = c.text;
    label->fontSize = 22;
    label->align = c.align;
    label->size = {c.boxW, c.boxH};
    std::vector<eng::UiVertex> asIs = label->BuildMesh();
    label->fit = true;
    std::vector<eng::UiVertex> fitted = label->BuildMesh();
    EXPECT_EQ(label->DrawnFontSize() < 22, c.shrinks) << c.text;
    EXPECT_EQ(fitted.size(), asIs.size()) << c.text;  // every glyph still drawn
    if (!c.shrinks) {
      EXPECT_TRUE(SameQuads(fitted, asIs)) << c.text;
      continue;
    }
    Extent before = Bounds(asIs), e = Bounds(fitted);
    EXPECT_TRUE(before.right - before.left > c.boxW || before.top - before.bottom > c.boxH)
        << c.text;
    EXPECT_GE(e.left, 406 - c.boxW / 2) << c.text;
    EXPECT_LE(e.right, 406 + c.boxW / 2) << c.text;
    EXPECT_GE(e.bottom, 822 - c.boxH / 2) << c.text;
    EXPECT_LE(e.top, 822 + c.boxH / 2) << c.text;
    if (std::string(c.text).find('\n') != std::string::npos) continue;
    // As large as fits: one size up, the line is wider than the box again.
    label->fit = false;
    label->fontSize = label->DrawnFontSize() + 1;
    Extent up = Bounds(label->BuildMesh());
    EXPECT_GT(up.right - up.left, c.boxW * 0.97f) << c.text;
    World::Destroy(o);
  }
}

// The fitted size follows the text: a label that once held a long message gets its full size
// back for a short one.
TEST_F(EngineTest, FittingLabelGrowsBackForAShorterText) {
  eng::GameObject* o = World::Create("Fitted");
  auto* label = o->AddComponent<eng::Label>();
  label->fit = true;
  label->fontSize = 24;
  label->size = {128, 40};
  label->text = "Gold coins are not enough!";
  EXPECT_LT(label->DrawnFontSize(), 24);
  label->text = "Win +50";
  EXPECT_EQ(label->DrawnFontSize(), 24);
  label->text = "Gold coins are not enough!";
  label->size = {600, 40};
  EXPECT_EQ(label->DrawnFontSize(), 24);
}

// Each test may point the font choice elsewhere; the next one gets the normal font back.
class FontChoice : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    for (const char* name : {"PACHINKO_FONT", "PACHINKO_FONT_INDEX"})
      if (const char* v = std::getenv(name)) savedEnv_.emplace_back(name, v);
    texts_ = fs::temp_directory_path() / ("pachinko-texts-" + std::to_string(::getpid()));
    fs::create_directories(texts_ / "Texts");
  }
  void TearDown() override {
    unsetenv("PACHINKO_FONT");
    unsetenv("PACHINKO_FONT_INDEX");
    for (const auto& [name, value] : savedEnv_) setenv(name.c_str(), value.c_str(), 1);
    EngineTest::TearDown();
    fs::remove_all(texts_);
    eng::internal::CloseFonts();
    eng::internal::CheckFont();
  }
  // Chooses the font again, as at start, with these text resources.
  bool ChooseFont(const std::map<std::string, std::string>& texts) {
    for (const auto& [name, content] : texts)
      std::ofstream(texts_ / "Texts" / (name + ".txt"), std::ios::binary) << content;
    eng::Resources::SetRoot(texts_.string());
    eng::internal::CloseFonts();
    return eng::internal::CheckFont();
  }
  static std::vector<eng::LogLine> Complaints(const eng::LogCapture& log) {
    std::vector<eng::LogLine> out;
    for (const auto& l : log.Lines())
      if (l.level != eng::LogLevel::Info) out.push_back(l);
    return out;
  }

  fs::path texts_;
  std::vector<std::pair<std::string, std::string>> savedEnv_;
};

const std::map<std::string, std::string> kTexts = {
    {"English", "Title:Pachinko\r\nBet:BET x5\r\n"},
    {"ChineseTraditional", "\xEF\xBB\xBFTitle:彈珠天堂\r\nBet:押注　x5|OK\r\n"},
};

TEST_F(FontChoice, SystemFontCoversLatinAndTraditionalChinese) {
  eng::LogCapture log;
  ASSERT_TRUE(ChooseFont(kTexts));
  EXPECT_NE(eng::internal::FontFile(), "");
  EXPECT_TRUE(Complaints(log).empty()) << Complaints(log).front().text;
}

TEST_F(FontChoice, UnusableSettingFallsBackToTheSystemFontWithOneLine) {
  setenv("PACHINKO_FONT", "/no/such/font\n.ttf", 1);
  eng::LogCapture log;
  ASSERT_TRUE(ChooseFont(kTexts));
  std::string chosen = eng::internal::FontFile();
  EXPECT_NE(chosen, "");
  EXPECT_NE(chosen, "/no/such/font\n.ttf");
  for (int size : {12, 18, 24, 32, 40, 48}) EXPECT_FALSE(Mesh("彈珠 OK", size).empty()) << size;
  auto complaints = Complaints(log);
  ASSERT_EQ(complaints.size(), 1u);
  EXPECT_EQ(complaints[0].level, eng::LogLevel::Warning);
  EXPECT_NE(complaints[0].text.find("PACHINKO_FONT '/no/such/font\\n.ttf'"), std::string::npos)
      << complaints[0].text;
}

// A face index that is no small whole number, or a font file larger than a font may be, is one
// warning; the game goes on with face 0, or with the system's font.
TEST_F(FontChoice, FontSettingsOutOfRangeAreOneWarning) {
  ASSERT_TRUE(ChooseFont(kTexts));
  const std::string system = eng::internal::FontFile();
  const fs::path big = texts_ / "big.ttf";
  std::ofstream(big, std::ios::binary) << "";
  fs::resize_file(big, eng::Resources::MaxBytes(eng::FileKind::Font) + 1);
  struct Case {
    const char* font;
    const char* index;
    std::string complaint;
  } cases[] = {
      {"system", "99999999999",
       "TEXT: PACHINKO_FONT_INDEX '99999999999' is not a face index from 0 to 255; using face 0"},
      {"system", "-1", "TEXT: PACHINKO_FONT_INDEX '-1' is not a face index from 0 to 255; using face 0"},
      {"system", "3x", "TEXT: PACHINKO_FONT_INDEX '3x' is not a face index from 0 to 255; using face 0"},
      {"big", "0",
       "TEXT: PACHINKO_FONT '" + big.string() + "' face 0 cannot be opened ('" + big.string() +
           "' is larger than the 64 MiB a font may have); using the system's font for Traditional "
           "Chinese"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    setenv("PACHINKO_FONT", std::string(c.font) == "big" ? big.c_str() : system.c_str(), 1);
    setenv("PACHINKO_FONT_INDEX", c.index, 1);
    eng::LogCapture log;
    ASSERT_TRUE(ChooseFont(kTexts));
    auto complaints = Complaints(log);
    ASSERT_EQ(complaints.size(), 1u);
    EXPECT_EQ(complaints[0].text, c.complaint);
    EXPECT_EQ(eng::internal::FontFile(), system);
  }
}

std::optional<std::string> LatinOnlyFont() {
  for (const char* f : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                        "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
                        "/usr/share/fonts/truetype/freefont/FreeSans.ttf"})
    if (fs::exists(f)) return f;
  return std::nullopt;
}

TEST_F(FontChoice, FontWithoutChineseIsOneWarningNamingWhatIsMissing) {
  std::optional<std::string> latin = LatinOnlyFont();
  if (!latin) GTEST_SKIP() << "no Latin-only font installed (fonts-dejavu-core)";
  setenv("PACHINKO_FONT", latin->c_str(), 1);
  eng::LogCapture log;
  ASSERT_TRUE(ChooseFont(kTexts));
  EXPECT_EQ(eng::internal::FontFile(), *latin);
  auto complaints = Complaints(log);
  ASSERT_EQ(complaints.size(), 1u);
  EXPECT_EQ(complaints[0].level, eng::LogLevel::Warning);
  EXPECT_EQ(complaints[0].text, "TEXT: font '" + *latin +
                                    "' face 0 has no glyph for 6 characters of "
                                    "ChineseTraditional: 彈珠天堂押注");
}

}  // namespace
