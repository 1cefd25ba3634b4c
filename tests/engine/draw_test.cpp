// A window draws a frame only when what it shows changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <unistd.h>

#include "engine/render.hpp"
#include "engine/resources.hpp"
#include "engine/ui.hpp"
#include "tests/engine/probe.hpp"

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

}  // namespace
