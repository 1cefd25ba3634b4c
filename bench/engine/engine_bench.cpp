// Figures for the engine's frame loop, physics step and software drawing.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/app.hpp"
#include "engine/internal/backend.hpp"
#include "engine/log.hpp"
#include "engine/physics.hpp"
#include "engine/render.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace {

struct Spinner : eng::Component {
  float phase = 0;
  void Update() override { phase += eng::Time::deltaTime(); }
};

void Boot() {
  static bool up = [] {
    eng::SetLogQuiet(true);
    eng::AppOptions o;
    o.headless = true;
    o.seed = 1;
    return eng::App::Init(o);
  }();
  (void)up;
  eng::World::Reset();
}

// 200 pins laid out as the machines' fields are: 36 apart in rows 30 apart, every other row
// shifted by half, so an 18-wide ball passes through the 28-unit gaps and bounces on down.
constexpr int kPinRows = 20;
constexpr float kPinTop = 700, kPinBottom = kPinTop - (kPinRows - 1) * 30;
void AddFieldPins() {
  for (int i = 0; i < 10 * kPinRows; ++i) {
    eng::GameObject* pin = eng::World::Create("Pin");
    int row = i / 10;
    pin->SetPosition({42.0f + (i % 10) * 36 + (row % 2) * 18, kPinTop - row * 30.0f, 4});
    pin->AddComponent<eng::CircleCollider>()->radius = 4;
  }
}

void BM_FrameWith300Objects(benchmark::State& state) {
  Boot();
  for (int i = 0; i < 300; ++i) eng::World::Create("O" + std::to_string(i))->AddComponent<Spinner>();
  eng::World::Step(1.0f / 60);
  for (auto _ : state) eng::World::Step(1.0f / 60);
}
BENCHMARK(BM_FrameWith300Objects)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStep16BallsAmong200Pins(benchmark::State& state) {
  Boot();
  AddFieldPins();
  std::vector<eng::GameObject*> balls;
  auto drop = [&] {
    for (int i = 0; i < 16; ++i) {
      eng::GameObject* b = balls.size() < 16 ? eng::World::Create("Ball") : balls[i];
      b->SetPosition({30.0f + i * 24, 760, 4});
      if (balls.size() < 16) {
        auto* rb = b->AddComponent<eng::Rigidbody>();
        rb->bullet = true;
        auto* c = b->AddComponent<eng::CircleCollider>();
        c->radius = 9;
        c->restitution = 0.4f;
        balls.push_back(b);
      }
      b->GetComponent<eng::Rigidbody>()->SetVelocity({0, -50});
    }
  };
  const eng::Vec2 gravity = eng::Physics::gravity();
  eng::Physics::SetGravity({0, -280});  // the machines' field gravity
  drop();
  eng::World::Step(0.01f);
  int steps = 0;
  double amongPins = 0;
  for (auto _ : state) {
    eng::World::Step(0.01f);  // one frame of exactly one physics step
    state.PauseTiming();
    for (eng::GameObject* b : balls)
      if (b->position().y <= kPinTop + 9 && b->position().y >= kPinBottom - 9) amongPins += 1;
    if (++steps % 150 == 0) drop();  // keep the balls among the pins
    state.ResumeTiming();
  }
  // What the figure is of: how many of the 16 balls were among the pins in a timed step.
  state.counters["balls_among_pins"] = amongPins / steps;
  eng::Physics::SetGravity(gravity);
}
BENCHMARK(BM_PhysicsStep16BallsAmong200Pins)->Unit(benchmark::kMicrosecond);

// A step in which the set of bodies changed (one ball swapped for a new one among 200 pins and
// 15 other balls): the world is rebuilt from the present bodies before it is stepped.
void BM_PhysicsStepAfterABodyChange(benchmark::State& state) {
  Boot();
  AddFieldPins();
  auto ball = [](int i) {
    eng::GameObject* b = eng::World::Create("Ball");
    b->SetPosition({30.0f + i * 24, 760, 4});
    b->AddComponent<eng::Rigidbody>();
    b->AddComponent<eng::CircleCollider>()->radius = 9;
    return b;
  };
  std::vector<eng::GameObject*> balls;
  for (int i = 0; i < 16; ++i) balls.push_back(ball(i));
  eng::World::Step(0.01f);
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    eng::World::Destroy(balls[n % 16]);
    eng::World::Step(0.0f);  // the destruction happens at the end of a frame
    balls[n % 16] = ball(n % 16);
    ++n;
    state.ResumeTiming();
    eng::World::Step(0.01f);
  }
}
BENCHMARK(BM_PhysicsStepAfterABodyChange)->Unit(benchmark::kMicrosecond);

// 300 sprites of one texture and 10 labels, as a busy screen has them.
void Build300Sprites10Labels() {
  Boot();
  auto tex = std::make_shared<eng::Texture>(36, 36);
  for (int y = 0; y < 36; ++y)
    for (int x = 0; x < 36; ++x) tex->SetPixel(x, y, {1, 1, 1, (x + y) % 2 ? 1.0f : 0.5f});
  tex->Apply();
  for (int i = 0; i < 300; ++i) {
    eng::GameObject* o = eng::World::Create("S");
    o->SetPosition({static_cast<float>(i * 37 % 480), static_cast<float>(i * 53 % 854),
                    static_cast<float>(i % 7)});
    auto* s = o->AddComponent<eng::Sprite>();
    s->texture = tex;
    s->size = {18, 18};
  }
  for (int i = 0; i < 10; ++i) {
    eng::GameObject* o = eng::World::Create("L");
    o->SetPosition({240, 80.0f + i * 70, 0});
    auto* l = o->AddComponent<eng::Label>();
    l->text = i % 2 ? "Win +1200" : "贏得 1200 金幣";
    l->size = {400, 40};
  }
}

void BM_SoftwareFrame300Sprites10Labels(benchmark::State& state) {
  Build300Sprites10Labels();
  eng::Renderer::DrawFrame();
  for (auto _ : state) eng::Renderer::DrawFrame();
}
BENCHMARK(BM_SoftwareFrame300Sprites10Labels)->Unit(benchmark::kMillisecond);

// What a window pays each frame on that screen held still: finding that nothing changed.
void BM_StillFrame300Sprites10Labels(benchmark::State& state) {
  Build300Sprites10Labels();
  eng::Renderer::DrawFrame();
  for (auto _ : state) benchmark::DoNotOptimize(eng::Renderer::DrawIfChanged());
  if (eng::Renderer::DrawIfChanged()) state.SkipWithError("a still screen was drawn again");
}
BENCHMARK(BM_StillFrame300Sprites10Labels)->Unit(benchmark::kMicrosecond);

// A top-bar label that shrinks its text to fit: laid out again unchanged (every drawn frame),
// and with a new text each time (the worst case: the size is chosen afresh).
eng::Label* FittedTopBarLabel() {
  Boot();
  eng::GameObject* o = eng::World::Create("Fitted");
  o->SetPosition({406, 822, 0});
  auto* l = o->AddComponent<eng::Label>();
  l->fontSize = 15;
  l->size = {128, 40};
  l->fit = true;
  l->text = "Gold coins are not enough!";
  return l;
}

void BM_FittedLabelSameText(benchmark::State& state) {
  eng::Label* l = FittedTopBarLabel();
  for (auto _ : state) benchmark::DoNotOptimize(l->BuildMesh());
}
BENCHMARK(BM_FittedLabelSameText)->Unit(benchmark::kMicrosecond);

void BM_FittedLabelNewText(benchmark::State& state) {
  eng::Label* l = FittedTopBarLabel();
  const std::string texts[] = {"Gold coins are not enough!", "Lucky! hit Free +100"};
  int i = 0;
  for (auto _ : state) {
    l->text = texts[++i % 2];
    benchmark::DoNotOptimize(l->BuildMesh());
  }
}
BENCHMARK(BM_FittedLabelNewText)->Unit(benchmark::kMicrosecond);

// That screen over an opaque full-screen backdrop, as the machines have it: drawn the exact
// way (RGBA textures, every picture blended: headless runs) and the way a window drawn in
// software draws it (textures in the window's layout, opaque pictures copied); at the design's
// size (view 0); stretched 2 x (view 1: the view made half the window, so the design's top-left
// quarter fills it: less is drawn than in a window twice the design's size, but every picture
// stretches); and with the backdrop going on above and below (view 2: a view 700 units tall in
// the 854 of the window, as a tall phone's glass has bands beside the design area).
void BM_FrameOverBackdrop(benchmark::State& state) {
  eng::internal::DrawForWindow(state.range(0) == 1);
  Build300Sprites10Labels();
  if (state.range(1) == 1) eng::Platform::SetScreen(eng::Screen::kWidth / 2, eng::Screen::kHeight / 2, false);
  if (state.range(1) == 2) eng::Platform::SetScreen(eng::Screen::kWidth, 700, false);
  auto backdrop = std::make_shared<eng::Texture>(eng::Screen::kWidth, eng::Screen::kHeight);
  for (int y = 0; y < backdrop->height(); ++y)
    for (int x = 0; x < backdrop->width(); ++x) backdrop->SetPixel(x, y, {0.2f, 0.3f, 0.8f, 1});
  eng::GameObject* back = eng::World::Create("Backdrop");
  back->SetPosition({eng::Screen::kWidth / 2.0f, eng::Screen::kHeight / 2.0f, 100});
  back->AddComponent<eng::Sprite>()->texture = backdrop;
  eng::Renderer::DrawFrame();
  for (auto _ : state) eng::Renderer::DrawFrame();
  eng::World::Reset();
  eng::Platform::SetScreen(eng::Screen::kWidth, eng::Screen::kHeight, false);
  eng::internal::DrawForWindow(false);
}
BENCHMARK(BM_FrameOverBackdrop)
    ->ArgNames({"window", "view"})
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
