// Widgets: routing of pointer events, buttons, the modal layer, labels and their mesh.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include <unistd.h>

#include "engine/audio.hpp"
#include "engine/internal/view.hpp"
#include "engine/render.hpp"
#include "engine/resources.hpp"
#include "engine/ui.hpp"
#include "tests/engine/probe.hpp"
#include "tests/support/window_events.hpp"

using eng::World;

namespace {

// The pointer-side entries of the journal (frame callbacks left out).
std::vector<std::string> Pointer() {
  std::vector<std::string> out;
  for (const auto& e : Probe::Journal())
    for (const char* k : {":Down", ":Up", ":Click", ":Exit"})
      if (e.size() > std::strlen(k) && e.compare(e.size() - std::strlen(k), std::strlen(k), k) == 0)
        out.push_back(e);
  return out;
}

TEST_F(EngineTest, FrontMostWidgetGetsTheClick) {
  World::Instantiate("Prefabs/UiPanel");
  Click("Front");  // over both: the later (front) one takes it
  EXPECT_EQ(Pointer(),
            (std::vector<std::string>{"front:Down", "front:Up", "front:Click", "front:Exit"}));
  Probe::Journal().clear();
  eng::Input::PointerDown({60, 400}, true);  // only the back panel is there
  eng::Input::PointerUp({60, 400}, true);
  Frames(1);
  EXPECT_EQ(Pointer(), (std::vector<std::string>{"back:Down", "back:Up", "back:Click", "back:Exit"}));
}

// A small picture keeps a target a thumb can hit: the hit area is the larger of the two in each
// direction, and its edge is where a press stops reaching the widget.
TEST_F(EngineTest, HitSizeWidensThePressAreaNotThePicture) {
  eng::GameObject* o = World::Create("Small");
  o->SetPosition({100, 100, 0});
  auto* img = o->AddComponent<eng::Image>();
  img->size = {20, 80};
  img->hitSize = {60, 40};
  struct Case { eng::Vec2 p; bool hits; };
  for (Case c : {Case{{129.5f, 100}, true}, Case{{130.5f, 100}, false}, Case{{100, 139.5f}, true},
                 Case{{100, 140.5f}, false}, Case{{70, 60}, true}, Case{{69, 60}, false}}) {
    SCOPED_TRACE(testing::Message() << c.p.x << ", " << c.p.y);
    EXPECT_EQ(eng::Input::HitTest(c.p) == o, c.hits);
  }
}

TEST_F(EngineTest, LockedButtonGetsPointerEventsButNoClick) {
  World::Instantiate("Prefabs/UiPanel");
  Frames(1);
  World::Find("Front")->GetComponent<eng::Button>()->interactable = false;
  Probe::Journal().clear();
  Click("Front");
  EXPECT_EQ(Pointer(), (std::vector<std::string>{"front:Down", "front:Up", "front:Exit"}));
}

TEST_F(EngineTest, LeavingWhilePressedExitsAndCancelsTheClick) {
  World::Instantiate("Prefabs/UiPanel");
  Frames(1);
  Probe::Journal().clear();
  eng::Input::PointerDown({240, 400});
  eng::Input::PointerMove({240, 500});  // off the front button, onto the back panel
  eng::Input::PointerUp({240, 500});
  Frames(1);
  EXPECT_EQ(Pointer(), (std::vector<std::string>{"front:Down", "front:Exit", "front:Up"}));
}


// The grey the screen shows at a design point (0 black, 255 white), from a real screenshot.
int GreyAt(eng::Vec2 p) {
  namespace fs = std::filesystem;
  static int taken = 0;  // loaded textures are kept by name: each shot gets its own
  std::string name = "Shot" + std::to_string(++taken);
  fs::path root = fs::temp_directory_path() / ("pachinko-press-" + std::to_string(::getpid()));
  fs::create_directories(root / "Textures");
  eng::Renderer::DrawFrame();
  EXPECT_TRUE(eng::Renderer::Screenshot((root / "Textures" / (name + ".png")).string()));
  std::string saved = eng::Resources::Root();
  eng::Resources::SetRoot(root.string());
  auto shot = eng::Texture::Load("Textures/" + name);
  eng::Resources::SetRoot(saved);
  fs::remove_all(root);
  if (!shot) return -1;
  return static_cast<int>(shot->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)).g * 255 + 0.5f);
}

// A held button is drawn darker for as long as its release would click it: leaving it or
// letting go gives the plain look back, and a press elsewhere never darkens it.
TEST_F(EngineTest, HeldButtonIsDrawnDarkerUntilReleasedOrLeft) {
  World::Instantiate("Prefabs/UiPanel");
  Frames(1);
  const eng::Vec2 onFront{205, 420}, onBack{80, 250};  // off the caption
  auto* front = World::Find("Front")->GetComponent<eng::Button>();
  ASSERT_EQ(GreyAt(onFront), 255);
  eng::Input::PointerDown({240, 400});
  Frames(3);  // held over several frames
  EXPECT_TRUE(front->pressed());
  EXPECT_LT(GreyAt(onFront), 200);
  EXPECT_EQ(GreyAt(onBack), 255);  // the button behind is not the one pressed
  eng::Input::PointerMove({240, 500});
  Frames(1);
  EXPECT_FALSE(front->pressed());
  EXPECT_EQ(GreyAt(onFront), 255);
  eng::Input::PointerMove({240, 400});  // back on: the click is cancelled, so no pressed look
  Frames(1);
  EXPECT_EQ(GreyAt(onFront), 255);
  eng::Input::PointerUp({240, 400});
  eng::Input::PointerDown({240, 400});
  Frames(1);
  EXPECT_LT(GreyAt(onFront), 200);
  eng::Input::PointerUp({240, 400});
  Frames(1);
  EXPECT_FALSE(front->pressed());
  EXPECT_EQ(GreyAt(onFront), 255);
  // A locked button keeps its dimmed look whether held or not.
  front->interactable = false;
  Frames(1);
  int locked = GreyAt(onFront);
  EXPECT_LT(locked, 200);
  eng::Input::PointerDown({240, 400});
  Frames(1);
  EXPECT_EQ(GreyAt(onFront), locked);
  eng::Input::PointerUp({240, 400});
  Frames(1);
}

struct Recolour : eng::MeshModifier {
  size_t seen = 0;
  void ModifyMesh(std::vector<eng::UiVertex>& v) override {
    seen = v.size();
    for (auto& x : v) x.color = eng::Color::Red();
  }
};

TEST_F(EngineTest, ChineseLabelBecomesGlyphQuadsForModifiers) {
  eng::GameObject* o = World::Create("Title");
  o->SetPosition({240, 427, 0});
  auto* label = o->AddComponent<eng::Label>();
  label->text = "賠率表 x5";
  label->fontSize = 32;
  label->size = {400, 60};
  auto mesh = label->BuildMesh();
  ASSERT_EQ(mesh.size(), 4u * 5);  // five visible glyphs; the space has no quad
  for (size_t q = 0; q < mesh.size(); q += 4) {
    EXPECT_GT(mesh[q + 1].position.x, mesh[q].position.x);  // top-left -> top-right
    EXPECT_EQ(mesh[q].position.y, mesh[q + 1].position.y);
    EXPECT_LT(mesh[q + 2].position.y, mesh[q + 1].position.y);  // then down
  }
  EXPECT_LT(mesh.front().position.x, 240);  // centred on its object
  EXPECT_GT(mesh.back().position.x, 240);
  auto* mod = o->AddComponent<Recolour>();
  std::string shot = std::filesystem::temp_directory_path() / "pachinko-label.png";
  ASSERT_TRUE(eng::Renderer::Screenshot(shot));
  EXPECT_EQ(mod->seen, mesh.size());
  std::filesystem::remove(shot);
}

TEST_F(EngineTest, CodeTextureKeepsPixelsBottomUp) {
  eng::Texture t(60, 150);
  EXPECT_EQ(t.GetPixel(0, 0), eng::Color::Clear());
  t.SetPixel(3, 0, eng::Color::Red());
  t.SetPixel(59, 149, eng::Color::Green());
  t.SetPixel(60, 0, eng::Color::Red());  // outside: ignored
  t.Apply();
  EXPECT_EQ(t.GetPixel(3, 0), eng::Color::Red());
  EXPECT_EQ(t.GetPixel(59, 149), eng::Color::Green());
  EXPECT_EQ(t.pixels().front(), 0xffffff00u);  // top-left pixel stored first, still clear
  EXPECT_EQ(t.GetPixel(60, 0), eng::Color::Clear());
}

TEST_F(EngineTest, MissingClipIsAWarningAndSilence) {
  eng::LogCapture log;
  auto* src = World::Create("Speaker")->AddComponent<eng::AudioSource>();
  src->SetClip("Sounds/NoSuchClip");
  src->Play();
  EXPECT_EQ(src->clip, nullptr);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(log.HasFragment("AUDIO: no clip 'Sounds/NoSuchClip'"));
}

// Records what the space bar reads like in each frame's update.
struct KeyWatch : eng::Component {
  std::vector<std::string> frames;
  void Update() override {
    using eng::Input;
    std::string f;
    if (Input::GetKeyDown(Input::Key::Space)) f += "down ";
    if (Input::GetKey(Input::Key::Space)) f += "held ";
    if (Input::GetKeyUp(Input::Key::Space)) f += "up ";
    frames.push_back(f);
  }
};

TEST_F(EngineTest, KeyEdgesLastOneFrameAndAPauseKeepsThem) {
  using eng::Input;
  auto* watch = World::Create("Keys")->AddComponent<KeyWatch>();
  Frames(1);
  Input::KeyDown(Input::Key::Space);
  Frames(2);
  Input::KeyDown(Input::Key::Space);  // a second press of a held key is no new edge
  Frames(1);
  Input::KeyUp(Input::Key::Space);
  Frames(2);
  Input::KeyDown(Input::Key::Space);  // a tap between two frames
  Input::KeyUp(Input::Key::Space);
  Frames(2);
  World::SetPaused(true);  // released while the game stands still: seen on return
  Input::KeyDown(Input::Key::Space);
  Input::KeyUp(Input::Key::Space);
  Frames(1);
  World::SetPaused(false);
  Frames(1);
  EXPECT_EQ(watch->frames,
            (std::vector<std::string>{"", "down held ", "held ", "held ", "up ", "", "down up ", "",
                                      "down up "}));
}

TEST_F(EngineTest, ModalTakesAllInput) {
  using eng::Input;
  World::Instantiate("Prefabs/UiPanel");
  auto* keys = World::Create("Keys")->AddComponent<KeyWatch>();
  eng::GameObject* dialog = World::Create("Dialog");
  dialog->SetPosition({240, 700, 0});
  dialog->AddComponent<eng::Modal>();
  auto* img = dialog->AddComponent<eng::Image>();
  img->size = {200, 100};
  Frames(1);
  Probe::Journal().clear();
  Click("Front");
  EXPECT_TRUE(Pointer().empty());  // the panel under the dialog hears nothing
  // Nor the keyboard: a press while the dialog is open, held on after it closes, is nobody's.
  keys->frames.clear();
  Input::KeyDown(Input::Key::Space);
  Frames(1);
  dialog->SetActive(false);
  Frames(1);
  Input::KeyUp(Input::Key::Space);
  Frames(1);
  EXPECT_EQ(keys->frames, (std::vector<std::string>{"", "", ""}));

  Click("Front");
  EXPECT_FALSE(Pointer().empty());
  // A key held before the dialog opened still reads as held, and its release is heard.
  keys->frames.clear();
  Input::KeyDown(Input::Key::Space);
  Frames(1);
  dialog->SetActive(true);
  Frames(1);
  Input::KeyUp(Input::Key::Space);
  Frames(1);
  Input::KeyDown(Input::Key::Space);  // a new press under the open dialog again
  Input::KeyUp(Input::Key::Space);
  Frames(1);
  EXPECT_EQ(keys->frames, (std::vector<std::string>{"down held ", "held ", "up ", ""}));
}

// The window at other sizes than the design's: the view is letterboxed, and every press must
// land where it is drawn, once mapped.
class WindowSizeTest : public EngineTest {
 protected:
  void TearDown() override {
    testing_support::SetWindowSize(eng::Screen::kWidth, eng::Screen::kHeight);
    Frames(1);
    EngineTest::TearDown();
  }
  struct Size { int w, h; };
  static constexpr Size kSizes[] = {{480, 854}, {1280, 720}, {500, 1000}, {240, 427},
                                    {1280, 1024} /* full screen on a 1280 x 1024 display */};
  struct Spot { eng::Vec2 design; std::vector<std::string> heard; };
  const std::vector<Spot> spots_ = {
      {{240, 400}, {"front:Down", "front:Up", "front:Click"}},
      {{60, 250}, {"back:Down", "back:Up", "back:Click"}},
      {{470, 840}, {}},  // inside the view, over no widget
  };
  /// Presses and releases at a point of the window, as the mouse or a finger.
  std::vector<std::string> PressAt(eng::Vec2 window, bool finger) {
    using namespace testing_support;
    Probe::Journal().clear();
    eng::Vec2 size = WindowSize();
    eng::Vec2 fraction{window.x / size.x, window.y / size.y};
    if (finger) PushFinger(fraction, true), PushFinger(fraction, false);
    else PushMouseButton(window, true), PushMouseButton(window, false);
    Frames(1);
    std::vector<std::string> heard = Pointer();
    std::erase_if(heard, [](const std::string& e) { return e.ends_with(":Exit"); });
    return heard;
  }
};

TEST_F(WindowSizeTest, MouseAndFingerPressesLandWhereTheButtonIsDrawn) {
  World::Instantiate("Prefabs/UiPanel");
  for (Size size : kSizes) {
    testing_support::SetWindowSize(size.w, size.h);
    Frames(1);
    for (bool finger : {false, true})
      for (const Spot& spot : spots_) {
        SCOPED_TRACE(testing::Message() << size.w << " x " << size.h << (finger ? " finger" : " mouse")
                                        << " at " << spot.design.x << ", " << spot.design.y);
        EXPECT_EQ(PressAt(testing_support::WindowPointOf(spot.design), finger), spot.heard);
      }
  }
}

// Beside the design area lies the backdrop, which nothing there answers to: not even a button
// that reaches the design area's edge.
TEST_F(WindowSizeTest, APressBesideTheDesignAreaHitsNothing) {
  World::Instantiate("Prefabs/UiPanel");
  eng::GameObject* edge = World::Create("Edge");  // reaches the right and the bottom edge
  edge->SetPosition({455, 30, 0});
  edge->AddComponent<eng::Image>()->size = {50, 60};
  edge->AddComponent<Probe>()->label = "edge";
  const struct {
    Size window;
    std::vector<eng::Vec2> beside;  // window points
  } cases[] = {
      {{1280, 720}, {{40, 360}, {1100, 360}, {1100, 700}}},  // backdrop left and right
      {{480, 1000}, {{240, 20}, {470, 990}, {470, 935}}},     // above and below
  };
  for (const auto& c : cases) {
    testing_support::SetWindowSize(c.window.w, c.window.h);
    Frames(1);
    for (bool finger : {false, true})
      for (eng::Vec2 p : c.beside)
        EXPECT_TRUE(PressAt(p, finger).empty())
            << c.window.w << " x " << c.window.h << " at " << p.x << ", " << p.y
            << (finger ? " finger" : " mouse");
    // Just inside the design area, the same widget answers.
    eng::Vec2 inside = testing_support::WindowPointOf({470, 5});
    EXPECT_EQ(PressAt(inside, true), (std::vector<std::string>{"edge:Down", "edge:Up"}));
  }
}

// The design area in the glass: the largest of the view's shape inside the safe area, in whole
// pixels, centred there; insets that leave no room are ignored.
TEST(ViewPlacement, FitsTheSafeAreaAndMapsBothWays) {
  using eng::internal::Insets;
  const struct {
    const char* what;
    int w, h;
    Insets safe;
    int x, y, aw, ah;
  } cases[] = {
      {"the design's own size", 480, 854, {}, 0, 0, 480, 854},
      {"twice the design", 960, 1708, {}, 0, 0, 960, 1708},
      {"a tall phone", 412, 915, {}, 0, 91, 412, 733},
      {"sideways", 915, 412, {}, 342, 0, 231, 412},
      {"notch and home bar", 390, 844, {47, 0, 34, 0}, 0, 82, 390, 693},
      {"sideways, notch at the left", 844, 390, {0, 47, 21, 47}, 318, 0, 207, 369},
      {"insets that leave nothing", 480, 854, {500, 0, 500, 0}, 0, 0, 480, 854},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    eng::internal::ViewPlacement v = eng::internal::PlaceView(c.w, c.h, 480, 854, c.safe);
    EXPECT_EQ((std::vector<int>{v.x, v.y, v.w, v.h}), (std::vector<int>{c.x, c.y, c.aw, c.ah}));
    bool room = c.safe.top + c.safe.bottom < c.h && c.safe.left + c.safe.right < c.w;
    Insets in = room ? c.safe : Insets{};
    EXPECT_GE(v.x, in.left);
    EXPECT_GE(v.y, in.top);
    EXPECT_LE(v.x + v.w, c.w - in.right);
    EXPECT_LE(v.y + v.h, c.h - in.bottom);
    // Corners of the design area map to the design's corners, and back.
    eng::Vec2 topLeft = v.ToDesign(static_cast<float>(v.x), static_cast<float>(v.y));
    eng::Vec2 bottomRight = v.ToDesign(static_cast<float>(v.x + v.w), static_cast<float>(v.y + v.h));
    EXPECT_NEAR(topLeft.x, 0, 1e-3);
    EXPECT_NEAR(topLeft.y, 854, 1e-3);
    EXPECT_NEAR(bottomRight.x, 480, 1e-3);
    EXPECT_NEAR(bottomRight.y, 0, 1e-3);
    eng::Vec2 back = v.ToOutput(v.ToDesign(100.5f, 200.25f));
    EXPECT_NEAR(back.x, 100.5f, 1e-3);
    EXPECT_NEAR(back.y, 200.25f, 1e-3);
    EXPECT_TRUE(v.Contains(static_cast<float>(v.x), static_cast<float>(v.y)));
    EXPECT_FALSE(v.Contains(static_cast<float>(v.x + v.w), static_cast<float>(v.y)));
    EXPECT_FALSE(v.Contains(static_cast<float>(v.x), static_cast<float>(v.y) - 0.5f));
  }
}

// One finger plays. A second finger, whatever it lands on, neither presses nor releases: the
// first finger's press (the fire button held) lasts until that finger itself is lifted.
TEST_F(WindowSizeTest, ASecondFingerIsIgnoredWhileTheFirstIsDown) {
  using namespace testing_support;
  World::Instantiate("Prefabs/UiPanel");
  Frames(1);
  auto at = [](eng::Vec2 design) {
    eng::Vec2 w = WindowPointOf(design), size = WindowSize();
    return eng::Vec2{w.x / size.x, w.y / size.y};
  };
  const eng::Vec2 front = at({240, 400}), back = at({60, 250});
  struct Case {
    const char* name;
    eng::Vec2 second;
  };
  for (const Case& c : {Case{"on another widget", back}, Case{"on the same widget", front}}) {
    SCOPED_TRACE(c.name);
    Probe::Journal().clear();
    PushFinger(front, true, 1);
    PushFinger(c.second, true, 2);
    Frames(1);
    PushFinger(c.second, false, 2);
    Frames(1);
    EXPECT_EQ(Pointer(), (std::vector<std::string>{"front:Down"}));
    PushFinger(front, false, 1);
    Frames(1);
    EXPECT_EQ(Pointer(), (std::vector<std::string>{"front:Down", "front:Up", "front:Click",
                                                   "front:Exit"}));
    // With the first finger gone, the next one plays.
    Probe::Journal().clear();
    PushFinger(back, true, 2);
    PushFinger(back, false, 2);
    Frames(1);
    EXPECT_EQ(Pointer(), (std::vector<std::string>{"back:Down", "back:Up", "back:Click",
                                                   "back:Exit"}));
  }
}

}  // namespace
