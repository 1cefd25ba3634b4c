// A window draws a frame only when what it shows changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

#include "engine/app.hpp"
#include "engine/internal/backend.hpp"
#include "engine/internal/text.hpp"
#include "engine/internal/texture_access.hpp"
#include "engine/log.hpp"
#include "engine/render.hpp"
#include "engine/resources.hpp"
#include "engine/ui.hpp"
#include "tests/engine/probe.hpp"
#include "tests/support/window_events.hpp"

using eng::Renderer;
using eng::World;

namespace {

// Frames are drawn as a window draws them (only when their picture changed).
class Drawing : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Renderer::SetDrawEveryFrame(true);
    Renderer::Invalidate();
    texture = std::make_shared<eng::Texture>(4, 4);
    body = World::Create("Body");
    body->SetPosition({100, 200, 0});
    sprite = body->AddComponent<eng::Sprite>();
    sprite->texture = texture;
    sprite->size = {20, 20};
    auto* cover = World::Create("Cover");
    cover->SetPosition({100, 200, 1});  // behind the body
    cover->AddComponent<eng::Sprite>()->size = {30, 30};
    World::Instantiate("Prefabs/UiPanel");
    Frames(1);
    front = World::Find("Front");
    caption = World::Find("Caption")->GetComponent<eng::Label>();
    Renderer::ResetDrawCount();
  }
  void TearDown() override {
    Renderer::SetDrawEveryFrame(false);
    EngineTest::TearDown();
  }
  // Draws over the next second of game time.
  long long DrawsInASecond() {
    long long before = Renderer::drawCount();
    Seconds(1);
    return Renderer::drawCount() - before;
  }

 public:  // the cases' changes reach in
  std::shared_ptr<eng::Texture> texture;
  eng::GameObject* body = nullptr;
  eng::Sprite* sprite = nullptr;
  eng::GameObject* front = nullptr;
  eng::Label* caption = nullptr;
};

TEST_F(Drawing, StillScreenDrawsNothingForASecond) { EXPECT_EQ(DrawsInASecond(), 0); }

TEST_F(Drawing, EachChangeDrawsOneFrameAndAWriteOfTheSameValueNone) {
  struct Case {
    const char* what;
    std::function<void(Drawing&)> change;
    long long draws;
  };
  const Case cases[] = {
      {"same colour written", [](Drawing& t) { t.sprite->color = eng::Color::White(); }, 0},
      {"same place written", [](Drawing& t) { t.body->SetPosition({100, 200, 0}); }, 0},
      {"same text written", [](Drawing& t) { t.caption->text = "OK"; }, 0},
      {"sprite colour", [](Drawing& t) { t.sprite->color = {1, 0, 0, 1}; }, 1},
      {"sprite moved", [](Drawing& t) { t.body->SetPosition({101, 200, 0}); }, 1},
      {"sprite turned", [](Drawing& t) { t.body->SetLocalAngle(30); }, 1},
      {"sprite behind another", [](Drawing& t) { t.body->SetPosition({100, 200, 5}); }, 1},
      {"sprite nearer, still in front", [](Drawing& t) { t.body->SetPosition({100, 200, -1}); }, 0},
      {"sprite switched off", [](Drawing& t) { t.sprite->enabled = false; }, 1},
      {"object switched off", [](Drawing& t) { t.body->SetActive(false); }, 1},
      {"object destroyed", [](Drawing& t) { World::Destroy(t.body); }, 1},
      {"object created",
       [](Drawing&) { World::Create("Dot")->AddComponent<eng::Sprite>()->size = {5, 5}; }, 1},
      {"pixels applied",
       [](Drawing& t) {
         t.texture->SetPixel(0, 0, eng::Color::White());
         t.texture->Apply();
       },
       1},
      {"label text", [](Drawing& t) { t.caption->text = "GO"; }, 1},
      {"label colour", [](Drawing& t) { t.caption->color = {0, 1, 0, 1}; }, 1},
      {"button locked (drawn dimmed)",
       [](Drawing& t) { t.front->GetComponent<eng::Button>()->interactable = false; }, 1},
      {"window exposed", [](Drawing&) { Renderer::Invalidate(); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    c.change(*this);
    EXPECT_EQ(DrawsInASecond(), c.draws);
  }
}

// A sprite that moves every frame is drawn every frame.
struct Mover : eng::Component {
  void Update() override {
    eng::Vec3 p = gameObject().position();
    gameObject().SetPosition({p.x + 1, p.y, p.z});
  }
};

TEST_F(Drawing, AnimationDrawsAtItsOwnRate) {
  body->AddComponent<Mover>();
  EXPECT_EQ(DrawsInASecond(), 60);
}

TEST_F(Drawing, HeadlessRunsDrawNothingUntilAPictureIsAskedFor) {
  Renderer::SetDrawEveryFrame(false);
  body->AddComponent<Mover>();
  EXPECT_EQ(DrawsInASecond(), 0);
}

// A texture from a file that only the renderer reads keeps no copy on the CPU once uploaded;
// code that reads it later gets the same pixels, and a texture made by code keeps its own.
TEST_F(Drawing, FileTexturesKeepNoCpuCopyUnlessCodeReadsThem) {
  namespace fs = std::filesystem;
  fs::path root = fs::temp_directory_path() / ("pachinko-draw-" + std::to_string(::getpid()));
  fs::create_directories(root / "Textures");
  ASSERT_TRUE(Renderer::Screenshot((root / "Textures" / "Shot.png").string()));
  eng::Resources::SetRoot(root.string());
  auto loaded = eng::Texture::Load("Textures/Shot");
  ASSERT_TRUE(loaded);
  std::vector<uint32_t> decoded = loaded->pixels();
  body->AddComponent<eng::Sprite>()->texture = loaded;
  Frames(1);
  EXPECT_FALSE(loaded->hasCpuCopy());
  EXPECT_TRUE(texture->hasCpuCopy());  // made by code
  EXPECT_EQ(loaded->pixels(), decoded);
  eng::Color cover = loaded->GetPixel(100, 200);  // the white cover, read from the file again
  EXPECT_EQ(eng::Texture::Pack(cover), eng::Texture::Pack(eng::Color::White()));
  loaded->Apply();  // drawn again after a read: the copy stays
  Frames(1);
  EXPECT_TRUE(loaded->hasCpuCopy());
  fs::remove_all(root);
}

// Ball.webp is the game's ball as the web build stores it (tools/webart, lossy with alpha): the
// page's data has no PNG, and the same path loads the WebP with the PNG's size and look.
TEST_F(EngineTest, TextureWithoutAPngLoadsItsWebp) {
  eng::LogCapture log;
  auto ball = eng::Texture::Load("Textures/Ball");
  ASSERT_TRUE(ball);
  EXPECT_EQ(ball->width(), 36);
  EXPECT_EQ(ball->height(), 36);
  EXPECT_EQ(ball->GetPixel(0, 0).a, 0.0f);  // a corner outside the ball
  eng::Color middle = ball->GetPixel(18, 18);  // the PNG's (142, 147, 158), opaque
  EXPECT_NEAR(middle.r * 255, 142, 3);
  EXPECT_NEAR(middle.g * 255, 147, 3);
  EXPECT_NEAR(middle.b * 255, 158, 3);
  EXPECT_EQ(middle.a, 1.0f);
  EXPECT_FALSE(log.HasFragment("IMAGE"));
}

// Screenshots read back as textures, from a folder of the test's own. Loaded textures are
// cached by path for the whole process, so no two shots share a name.
class Shots {
 public:
  Shots() : root_(std::filesystem::temp_directory_path() /
                  ("pachinko-shots-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(root_ / "Textures");
    saved_ = eng::Resources::Root();
  }
  ~Shots() {
    eng::Resources::SetRoot(saved_);
    std::filesystem::remove_all(root_);
  }
  std::string Take() {
    static int taken = 0;
    std::string name = "Shot" + std::to_string(++taken);
    EXPECT_TRUE(Renderer::Screenshot((root_ / "Textures" / (name + ".png")).string()));
    return name;
  }
  std::shared_ptr<eng::Texture> Read(const std::string& name) {
    eng::Resources::SetRoot(root_.string());
    auto t = eng::Texture::Load("Textures/" + name);
    eng::Resources::SetRoot(saved_);
    return t;
  }
  std::vector<uint32_t> Pixels(const std::string& name) {
    auto t = Read(name);
    return t ? t->pixels() : std::vector<uint32_t>{};
  }

 private:
  std::filesystem::path root_;
  std::string saved_;
};

eng::Label* AddLabel(const char* name, eng::Vec2 at, int fontSize, const std::string& text) {
  auto* o = World::Create(name);
  o->SetPosition({at.x, at.y, 0});
  auto* label = o->AddComponent<eng::Label>();
  label->fontSize = fontSize;
  label->size = {400, 60};
  label->text = text;
  return label;
}

// Enough different glyphs to fill several rows of an atlas.
std::string ManyGlyphs() {
  std::string s;
  for (char c = '!'; c <= '~'; ++c) s += c;
  return s + s;
}

// The alpha of the atlas under a quad's uv rectangle, read as the renderer reads it.
std::vector<uint32_t> GlyphAlpha(const eng::Texture& atlas, const std::vector<eng::UiVertex>& quad) {
  int x0 = static_cast<int>(quad[0].uv.x * atlas.width());
  int y0 = static_cast<int>(quad[0].uv.y * atlas.height());
  int x1 = static_cast<int>(quad[2].uv.x * atlas.width());
  int y1 = static_cast<int>(quad[2].uv.y * atlas.height());
  std::vector<uint32_t> alpha;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      alpha.push_back(eng::Texture::Pack(atlas.GetPixel(x, atlas.height() - 1 - y)) & 255);
  return alpha;
}

// An atlas is as large as its glyphs need, across to its full width before it grows down, and
// a glyph keeps its pixels under its uv however the atlas grows after it.
TEST_F(Drawing, GlyphAtlasGrowsWithItsGlyphsAndTheirUvStayTrue) {
  constexpr int kSize = 37;  // a size no other test draws
  eng::Label* first = AddLabel("First", {240, 600}, kSize, "A");
  Frames(1);
  auto atlas = eng::internal::FontAtlas(kSize);
  ASSERT_TRUE(atlas);
  EXPECT_LE(atlas->width(), 128) << "a single glyph's atlas";
  EXPECT_LT(atlas->height(), 128);
  std::vector<uint32_t> before = GlyphAlpha(*atlas, first->BuildMesh());
  ASSERT_FALSE(before.empty());
  EXPECT_NE(before, std::vector<uint32_t>(before.size(), 0));  // a glyph was drawn there

  AddLabel("Many", {240, 300}, kSize, ManyGlyphs());
  Frames(1);
  EXPECT_EQ(atlas->width(), 1024);
  int height = atlas->height();
  EXPECT_GT(height, 64);
  EXPECT_LE(height, 1024);
  EXPECT_EQ(height & (height - 1), 0) << "not a power of two: " << height;
  EXPECT_EQ(GlyphAlpha(*atlas, first->BuildMesh()), before);
}

// A label gathered before another one grows the atlas is gathered again: the frame shows both
// through the atlas's final height.
TEST_F(Drawing, FrameThatGrowsAnAtlasDrawsEarlierLabelsRight) {
  constexpr int kSize = 43;  // a size no other test draws
  Shots shots;
  AddLabel("Early", {240, 600}, kSize, "AB");
  AddLabel("Late", {-2000, 300}, kSize, ManyGlyphs());  // off screen: only its glyphs count
  std::string growing = shots.Take();
  std::string settled = shots.Take();
  EXPECT_EQ(shots.Pixels(growing), shots.Pixels(settled));
}

// The face is opened once and switched between sizes: a glyph first met at one size after
// another size was used is laid out as a fresh start lays it out.
TEST_F(Drawing, GlyphsKeepTheirSizeWhenSizesTakeTurns) {
  auto advances = [](const std::vector<eng::UiVertex>& mesh) {
    std::vector<float> xs;
    for (size_t q = 0; q < mesh.size(); q += 4) xs.push_back(mesh[q].position.x);
    return xs;
  };
  eng::internal::CloseFonts();
  std::vector<float> fresh = advances(AddLabel("Fresh", {240, 400}, 29, "Hgx")->BuildMesh());
  eng::internal::CloseFonts();
  AddLabel("Small", {240, 400}, 29, "Hg")->BuildMesh();
  AddLabel("Large", {240, 400}, 71, "Hgx")->BuildMesh();
  std::vector<float> again = advances(AddLabel("Again", {240, 400}, 29, "Hgx")->BuildMesh());
  EXPECT_EQ(again, fresh);
}

// A picture painted at twice the design's scale (NAME@2x) is drawn where the glass shows a
// design unit over more than one pixel; at one pixel a unit the design-size file is, or the
// @2x one halved where it is the only one. A sprite keeps its size in design units either way,
// and a picture read back after its upload is decoded again at the size it was loaded at.
TEST_F(Drawing, PicturesAtTwiceTheScaleAreChosenByTheDrawnScale) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("pachinko-scaled-" + std::to_string(::getpid()));
  fs::create_directories(dir / "Textures");
  // Columns of red and blue a pixel wide (halved, each pixel is their mean), then plain green.
  auto picture = std::make_shared<eng::Texture>(eng::Screen::kWidth, eng::Screen::kHeight);
  sprite->texture = picture;
  sprite->size = {480, 854};
  body->SetPosition({240, 427, -5});
  caption->gameObject().SetActive(false);
  front->SetActive(false);
  auto paint = [&](auto colourAt, std::initializer_list<const char*> names) {
    for (int y = 0; y < picture->height(); ++y)
      for (int x = 0; x < picture->width(); ++x) picture->SetPixel(x, y, colourAt(x));
    picture->Apply();
    Frames(1);
    for (const char* name : names)
      ASSERT_TRUE(Renderer::Screenshot((dir / "Textures" / (std::string(name) + ".png")).string()));
  };
  paint([](int x) { return x % 2 ? eng::Color{0, 0, 1, 1} : eng::Color{1, 0, 0, 1}; },
        {"Only@2x", "Both@2x", "Sharp@2x"});
  paint([](int) { return eng::Color{0, 1, 0, 1}; }, {"Both", "Sharp"});
  const std::string saved = eng::Resources::Root();
  eng::Resources::SetRoot(dir.string());
  eng::LogCapture log;
  auto pixel = [](const eng::Texture& t) { return eng::Texture::Pack(t.GetPixel(7, 7)); };
  const uint32_t mean = eng::Texture::Pack({128 / 255.0f, 0, 128 / 255.0f, 1});
  const uint32_t green = eng::Texture::Pack({0, 1, 0, 1});
  const uint32_t stripe = eng::Texture::Pack({0, 0, 1, 1});  // column 7
  const struct {
    const char* name;
    int window;  // times the design's size
    int w, perUnit;
    uint32_t colour;
  } cases[] = {
      {"Only", 1, 240, 1, mean},     // the @2x one halved
      {"Both", 1, 480, 1, green},    // the design-size file
      {"Sharp", 2, 480, 2, stripe},  // the @2x file as it is
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::SetWindowSize(eng::Screen::kWidth * c.window, eng::Screen::kHeight * c.window);
    auto t = eng::Texture::Load(std::string("Textures/") + c.name);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), c.w);
    EXPECT_EQ(t->pixelsPerUnit(), c.perUnit);
    sprite->texture = t;
    sprite->size = {};
    EXPECT_EQ(sprite->drawnSize().x, static_cast<float>(c.w / c.perUnit));
    Frames(1);  // uploaded, and the copy let go of: read, it is decoded again
    EXPECT_FALSE(t->hasCpuCopy());
    EXPECT_EQ(pixel(*t), c.colour);
  }
  EXPECT_FALSE(log.HasFragment("IMAGE")) << log.Texts().front();
  eng::Resources::SetRoot(saved);
  testing_support::SetWindowSize(eng::Screen::kWidth, eng::Screen::kHeight);
  fs::remove_all(dir);
}

// The @2x files are read only where the glass is sharper than the design, so the headless
// hostile-file table never reaches them: here, in a window at twice the size, a broken one is
// one warning that names it, no picture, and no crash.
TEST_F(Drawing, ABrokenPictureAtTwiceTheScaleIsOneWarning) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("pachinko-broken2x-" + std::to_string(::getpid()));
  fs::create_directories(dir / "Textures");
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"Empty", ""},
      {"NotAPicture", "GIF89a not a png"},
      {"HeaderOnly", std::string("\x89PNG\r\n\x1a\n", 8)},
  };
  for (const auto& c : cases) std::ofstream(dir / "Textures" / (std::string(c.name) + "@2x.png")) << c.bytes;
  const std::string saved = eng::Resources::Root();
  eng::Resources::SetRoot(dir.string());
  testing_support::SetWindowSize(eng::Screen::kWidth * 2, eng::Screen::kHeight * 2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    eng::LogCapture log;
    EXPECT_FALSE(eng::Texture::Load(std::string("Textures/") + c.name));
    ASSERT_EQ(log.Texts().size(), 1u);
    EXPECT_TRUE(log.HasFragment(std::string("IMAGE: cannot load 'Textures/") + c.name + "@2x'"));
  }
  eng::Resources::SetRoot(saved);
  testing_support::SetWindowSize(eng::Screen::kWidth, eng::Screen::kHeight);
  fs::remove_all(dir);
}

// A software window draws again only where its picture changed; what it then shows is what
// drawing the whole picture shows, pixel for pixel, whatever changed.
TEST_F(Drawing, SoftwareWindowDrawnWhereItChangedShowsTheWholePicture) {
  eng::internal::DrawForWindow(true);
  testing_support::SetWindowSize(1080, 1920);  // 2.25 pixels a unit, a pixel's band beside
  auto ramp = std::make_shared<eng::Texture>(48, 86);
  for (int y = 0; y < 86; ++y)
    for (int x = 0; x < 48; ++x) ramp->SetPixel(x, y, {x / 48.0f, y / 86.0f, 0.5f, 1});
  auto* back = World::Create("Backdrop");
  back->SetPosition({240, 427, 10});
  auto* backdrop = back->AddComponent<eng::Sprite>();
  backdrop->texture = ramp;
  backdrop->size = {480, 854};
  body->SetLocalAngle(30);
  caption->outline = true;
  Frames(1);
  const struct {
    const char* what;
    std::function<void(Drawing&)> change;
  } cases[] = {
      {"sprite moved and turned", [](Drawing& t) { t.body->SetPosition({300, 500, 0}); t.body->SetLocalAngle(75); }},
      {"sprite moved to the design's edge", [](Drawing& t) { t.body->SetPosition({478, 5, 0}); }},
      {"label text", [](Drawing& t) { t.caption->text = "A LONGER WORD"; }},
      {"object switched off", [](Drawing& t) { t.front->SetActive(false); }},
      {"object switched on", [](Drawing& t) { t.front->SetActive(true); }},
      {"pixels applied", [](Drawing& t) { t.texture->SetPixel(1, 1, {1, 0, 0, 1}); t.texture->Apply(); }},
      {"backdrop tinted",
       [](Drawing&) { World::Find("Backdrop")->GetComponent<eng::Sprite>()->color = {0.8f, 0.8f, 1, 1}; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.change(*this);
    long long before = Renderer::drawCount();
    Frames(1);
    ASSERT_EQ(Renderer::drawCount(), before + 1);
    std::vector<uint32_t> drawnWhereChanged = testing_support::WindowPixels();
    Renderer::Invalidate();
    Frames(1);
    std::vector<uint32_t> drawnWhole = testing_support::WindowPixels();
    ASSERT_FALSE(drawnWhole.empty());
    EXPECT_TRUE(drawnWhereChanged == drawnWhole);
  }
  eng::internal::DrawForWindow(false);
  testing_support::SetWindowSize(eng::Screen::kWidth, eng::Screen::kHeight);
  Frames(1);
}

TEST(TextureGrowth, ExtendKeepsPixelsCountedFromTheTopLeftAndAddsClearOnes) {
  eng::Texture t(2, 2);
  t.SetPixel(0, 1, {1, 0, 0, 1});  // top row
  t.SetPixel(1, 0, {0, 0, 1, 1});  // bottom row
  unsigned long version = t.version();
  t.Extend(3, 4);
  ASSERT_EQ(t.width(), 3);
  ASSERT_EQ(t.height(), 4);
  EXPECT_NE(t.version(), version);
  auto at = [&](int x, int y) { return eng::Texture::Pack(t.GetPixel(x, y)); };
  EXPECT_EQ(at(0, 3), eng::Texture::Pack({1, 0, 0, 1}));
  EXPECT_EQ(at(1, 2), eng::Texture::Pack({0, 0, 1, 1}));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 3; ++x)
      if (!(x == 0 && y == 3) && !(x == 1 && y == 2))
        EXPECT_EQ(at(x, y), eng::Texture::Pack(eng::Color::Clear())) << x << ", " << y;
  t.Extend(2, 3);  // never shrinks
  EXPECT_EQ(t.width(), 3);
  EXPECT_EQ(t.height(), 4);
}

// What a GPU renderer uploads of a picture changed by rows (a glyph atlas): the rows changed
// since the state it holds, gathered over several changes; after a change of the whole
// picture, or from any other state, the whole picture.
TEST(TextureGrowth, ChangedRowsCountFromTheStateTheRendererHolds) {
  eng::Texture t(4, 16);
  int top = -1, rows = -1;
  const unsigned long uploaded = t.version();
  eng::TextureAccess::Uploaded(t);
  t.ApplyRows(5, 2);
  t.ApplyRows(2, 1);
  ASSERT_TRUE(eng::TextureAccess::ChangedRowsSince(t, uploaded, top, rows));
  EXPECT_EQ(top, 2);
  EXPECT_EQ(rows, 5);  // rows 2 .. 6
  EXPECT_FALSE(eng::TextureAccess::ChangedRowsSince(t, uploaded + 12345, top, rows));
  t.ApplyRows(14, 9);  // past the bottom: cut to the picture
  ASSERT_TRUE(eng::TextureAccess::ChangedRowsSince(t, uploaded, top, rows));
  EXPECT_EQ(top + rows, 16);

  eng::TextureAccess::Uploaded(t);
  const unsigned long next = t.version();
  t.Apply();
  t.ApplyRows(0, 1);
  EXPECT_FALSE(eng::TextureAccess::ChangedRowsSince(t, next, top, rows));
}

// A window drawn in software keeps textures in its own layout and copies opaque ones instead
// of blending them: every way of drawing a sprite shows what the exact path shows (within a
// step of rounding: SDL's blitters for the two layouts round differently).
TEST_F(Drawing, WindowLayoutDrawsWhatTheExactPathDraws) {
  struct Case {
    const char* what;
    eng::Color texel, tint;
    float angle;
  };
  const Case cases[] = {
      {"opaque", {0.9f, 0.5f, 0.1f, 1}, eng::Color::White(), 0},
      {"opaque, faded", {0.9f, 0.5f, 0.1f, 1}, {1, 1, 1, 0.5f}, 0},
      {"opaque, tinted", {0.9f, 0.5f, 0.1f, 1}, {0.2f, 1, 0.6f, 1}, 0},
      {"opaque, turned", {0.9f, 0.5f, 0.1f, 1}, eng::Color::White(), 30},
      {"translucent", {0.1f, 0.8f, 0.4f, 0.6f}, eng::Color::White(), 0},
      {"translucent, faded and tinted", {0.1f, 0.8f, 0.4f, 0.6f}, {1, 0.5f, 1, 0.7f}, 0},
  };
  Shots shots;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint32_t> shot[2];
    for (int window = 0; window < 2; ++window) {
      World::Reset();
      eng::internal::DrawForWindow(window == 1);
      auto back = World::Create("Back");
      back->SetPosition({240, 427, 1});
      auto* ground = back->AddComponent<eng::Sprite>();
      ground->size = {480, 854};
      ground->color = {0.3f, 0.3f, 0.7f, 1};
      auto solid = std::make_shared<eng::Texture>(8, 8);
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) solid->SetPixel(x, y, c.texel);
      auto* o = World::Create("Sprite");
      o->SetPosition({240, 427, 0});
      o->SetLocalAngle(c.angle);
      auto* s = o->AddComponent<eng::Sprite>();
      s->texture = solid;
      s->color = c.tint;
      s->size = {64, 64};
      shot[window] = shots.Pixels(shots.Take());
    }
    eng::internal::DrawForWindow(false);
    ASSERT_EQ(shot[0].size(), shot[1].size());
    ASSERT_FALSE(shot[0].empty());
    int worst = 0;
    for (size_t i = 0; i < shot[0].size(); ++i)
      for (int shift : {24, 16, 8, 0})
        worst = std::max(worst, std::abs(static_cast<int>((shot[0][i] >> shift) & 255) -
                                         static_cast<int>((shot[1][i] >> shift) & 255)));
    EXPECT_LE(worst, 2);
  }
}

// A software window of another size than its view copies each picture from a copy of it made
// at its drawn size: it shows what stretching each picture as it is drawn shows, away from the
// edges where the two filter differently. (The view is made half the window here, which
// stretches it as a window twice the design's size would.)
TEST_F(Drawing, StretchedSoftwareWindowShowsWhatTheExactPathShows) {
  Shots shots;
  std::shared_ptr<eng::Texture> shot[2];
  for (int window = 0; window < 2; ++window) {
    World::Reset();
    eng::internal::DrawForWindow(window == 1);
    eng::Platform::SetScreen(240, 427, false);  // the design's top-left quarter, stretched 2 x
    auto* back = World::Create("Back");
    back->SetPosition({240, 427, 1});
    auto* ground = back->AddComponent<eng::Sprite>();
    ground->size = {480, 854};
    ground->color = {0.2f, 0.4f, 0.6f, 1};
    auto white = std::make_shared<eng::Texture>(4, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) white->SetPixel(x, y, eng::Color::White());
    auto* o = World::Create("Square");
    o->SetPosition({120, 754, 0});  // 100 design pixels below the top
    o->SetLocalAngle(45);
    auto* square = o->AddComponent<eng::Sprite>();
    square->texture = white;
    square->size = {80, 80};
    shot[window] = shots.Read(shots.Take());
    eng::Platform::SetScreen(eng::Screen::kWidth, eng::Screen::kHeight, false);
  }
  eng::internal::DrawForWindow(false);
  ASSERT_TRUE(shot[0] && shot[1]);
  ASSERT_EQ(shot[0]->width(), shot[1]->width());
  ASSERT_EQ(shot[0]->height(), shot[1]->height());
  const struct {
    const char* what;
    int x, y;  // window pixels, y up; the square's centre is at (240, 654)
  } points[] = {
      {"ground", 400, 300},
      {"square", 240, 654},
      {"turned corner", 240, 754},
      {"beside the corner", 320, 734},
  };
  for (const auto& pt : points) {
    SCOPED_TRACE(pt.what);
    eng::Color a = shot[0]->GetPixel(pt.x, pt.y), b = shot[1]->GetPixel(pt.x, pt.y);
    EXPECT_NEAR(a.r, b.r, 0.02f);
    EXPECT_NEAR(a.g, b.g, 0.02f);
    EXPECT_NEAR(a.b, b.b, 0.02f);
  }
  EXPECT_GT(shot[1]->GetPixel(240, 754).r, 0.98f);  // the square is white
  EXPECT_NEAR(shot[1]->GetPixel(320, 734).b, 0.6f, 0.02f);
}

}  // namespace

namespace {

// The glass beyond the design area (a window of another shape): the picture that covers the
// view goes on above and below as its top and bottom rows, beside it as darker copies; what dims the screen dims all of it; nothing else reaches it (a sprite half off the
// design area's edge). Drawn as a headless run draws and as a software window draws.
TEST_F(Drawing, TheBackdropGoesOnToTheGlassEdgesAndTheDimOverIt) {
  Shots shots;
  const eng::Color top{1, 0, 0, 1}, bottom{0, 0, 1, 1}, left{1, 1, 0, 1}, right{0, 1, 1, 1},
      middle{0, 1, 0, 1};
  // One texel a design unit, its outer 20 rows and columns each in their own colour.
  auto edges = std::make_shared<eng::Texture>(480, 854);
  for (int y = 0; y < 854; ++y)
    for (int x = 0; x < 480; ++x)
      edges->SetPixel(x, y, y >= 834 ? top : y < 20 ? bottom : x < 20 ? left : x >= 460 ? right
                                                                         : middle);
  auto white = std::make_shared<eng::Texture>(2, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) white->SetPixel(x, y, eng::Color::White());
  constexpr float kDim = 0.5f, kBeside = 0.45f * kDim;
  struct Spot {
    int x, y;  // window pixels, y down
    eng::Color colour;
    float shade;
  };
  const struct {
    int w, h;
    std::vector<Spot> spots;
  } windows[] = {
      // The design area at y 73 .. 927: the top and bottom rows go on.
      {480, 1000, {{240, 30, top, kDim}, {240, 970, bottom, kDim}, {470, 30, top, kDim}}},
      // The design area at x 160 .. 640: copies, their far edges against it, and the right one
      // under the half of the stray sprite that is off the design area.
      {800, 854, {{150, 427, right, kBeside}, {650, 427, left, kBeside}, {700, 427, middle, kBeside},
                  {400, 427, middle, kDim}}},
      // Twice the design's size at y 146 .. 1854 (software: each picture copied at that size).
      {960, 2000, {{480, 60, top, kDim}, {480, 1940, bottom, kDim}, {800, 1000, middle, kDim}}},
  };
  auto near = [](uint32_t pixel, eng::Color c, float shade) {
    eng::Color got = eng::Texture::Unpack(pixel);
    return std::abs(got.r - c.r * shade) < 0.03f && std::abs(got.g - c.g * shade) < 0.03f &&
           std::abs(got.b - c.b * shade) < 0.03f;
  };
  for (bool software : {false, true})
    for (const auto& win : windows) {
      SCOPED_TRACE(testing::Message() << win.w << " x " << win.h << (software ? " software" : ""));
      World::Reset();
      eng::internal::DrawForWindow(software);
      testing_support::SetWindowSize(win.w, win.h);
      auto* back = World::Create("Back");
      back->SetPosition({240, 427, 10});
      auto* backdrop = back->AddComponent<eng::Sprite>();
      backdrop->texture = edges;
      backdrop->size = {480, 854};
      auto* stray = World::Create("Stray");
      stray->SetPosition({478, 427, 0});
      auto* square = stray->AddComponent<eng::Sprite>();
      square->texture = white;
      square->size = {100, 100};
      auto* dim = World::Create("Dim");
      dim->SetPosition({240, 427, 0});
      auto* shade = dim->AddComponent<eng::Image>();
      shade->size = {480, 854};
      shade->color = {0, 0, 0, kDim};
      Frames(1);
      std::vector<uint32_t> shot = shots.Pixels(shots.Take());
      ASSERT_EQ(shot.size(), static_cast<size_t>(win.w) * win.h);
      for (const Spot& s : win.spots) {
        uint32_t pixel = shot[static_cast<size_t>(s.y) * win.w + s.x];
        EXPECT_TRUE(near(pixel, s.colour, s.shade)) << "at " << s.x << ", " << s.y << ": " << std::hex << pixel;
      }
    }
  eng::internal::DrawForWindow(false);
  testing_support::SetWindowSize(eng::Screen::kWidth, eng::Screen::kHeight);
  Frames(1);
}

}  // namespace
