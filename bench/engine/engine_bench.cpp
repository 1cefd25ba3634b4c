// Figures for the engine's frame loop, physics step and software drawing.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/app.hpp"
#include "engine/internal/backend.hpp"
#include "engine/internal/view.hpp"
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
// shifted by half, radius 4, as bouncy as the field's (tools/fieldgen), between two walls that
// leave the field's narrowest passing gap (20) beside the outer pins; the balls are the Ball
// template's (18 wide, barely bouncy, not turning), so one passes through the 28-unit gaps and
// bounces on down.
constexpr int kPinRows = 20;
constexpr float kPinTop = 700, kPinBottom = kPinTop - (kPinRows - 1) * 30;
constexpr float kPinRadius = 4, kBallRadius = 9;
constexpr float kWallLeft = 42 - kPinRadius - 20, kWallRight = 42 + 9 * 36 + 18 + kPinRadius + 20;
void AddField() {
  for (int i = 0; i < 10 * kPinRows; ++i) {
    eng::GameObject* pin = eng::World::Create("Pin");
    int row = i / 10;
    pin->SetPosition({42.0f + (i % 10) * 36 + (row % 2) * 18, kPinTop - row * 30.0f, 4});
    auto* c = pin->AddComponent<eng::CircleCollider>();
    c->radius = kPinRadius;
    c->restitution = 0.45f;
    c->friction = 0;
  }
  for (float x : {kWallLeft, kWallRight}) {
    eng::GameObject* wall = eng::World::Create("Wall");
    wall->SetPosition({x, 0, 4});
    auto* edge = wall->AddComponent<eng::EdgeCollider>();
    edge->points = {{0, kPinBottom - 40}, {0, kPinTop + 40}};
    edge->friction = 0;
  }
}

eng::GameObject* AddBall(eng::Vec2 at) {
  eng::GameObject* b = eng::World::Create("Ball");
  b->SetPosition({at.x, at.y, 4});
  b->AddComponent<eng::Rigidbody>()->fixedRotation = true;
  auto* c = b->AddComponent<eng::CircleCollider>();
  c->radius = kBallRadius;
  c->restitution = 0.1f;
  c->friction = 0.05f;
  return b;
}

void BM_FrameWith300Objects(benchmark::State& state) {
  Boot();
  for (int i = 0; i < 300; ++i) eng::World::Create("O" + std::to_string(i))->AddComponent<Spinner>();
  eng::World::Step(1.0f / 60);
  for (auto _ : state) eng::World::Step(1.0f / 60);
}
BENCHMARK(BM_FrameWith300Objects)->Unit(benchmark::kMicrosecond);

// The balls start spread down the field, each halfway between two rows; one that has fallen
// out under the last row is put back over the top one (untimed), so all 16 stay among the pins.
void BM_PhysicsStep16BallsAmong200Pins(benchmark::State& state) {
  Boot();
  AddField();
  const eng::Vec2 gravity = eng::Physics::gravity();
  eng::Physics::SetGravity({0, -280});  // the machines' field gravity
  auto column = [](int n) { return kWallLeft + 20 + static_cast<float>(n * 97 % 340); };
  std::vector<eng::GameObject*> balls(16);
  for (int i = 0; i < 16; ++i) balls[i] = AddBall({column(i), kPinTop - 15 - 30.0f * i});
  eng::World::Step(0.01f);
  int steps = 0, dropped = 16;
  double amongPins = 0;
  for (auto _ : state) {
    eng::World::Step(0.01f);  // one frame of exactly one physics step
    state.PauseTiming();
    ++steps;
    for (eng::GameObject* b : balls) {
      const float y = b->position().y;
      if (y <= kPinTop + kBallRadius && y >= kPinBottom - kBallRadius) amongPins += 1;
      if (y < kPinBottom - 2 * kBallRadius) {
        b->SetPosition({column(dropped++), kPinTop + 15, 4});
        b->GetComponent<eng::Rigidbody>()->SetVelocity({0, -50});
      }
    }
    state.ResumeTiming();
  }
  // What the figure is of: how many of the 16 balls were among the pins in a timed step, and
  // how many fell through the whole field a second of game time.
  state.counters["balls_among_pins"] = amongPins / steps;
  state.counters["fell_through_per_s"] = (dropped - 16) / (steps * 0.01);
  eng::Physics::SetGravity(gravity);
}
BENCHMARK(BM_PhysicsStep16BallsAmong200Pins)->Unit(benchmark::kMicrosecond);

// A step in which the set of bodies changed (one ball swapped for a new one among 200 pins and
// 15 other balls): the world is rebuilt from the present bodies before it is stepped.
void BM_PhysicsStepAfterABodyChange(benchmark::State& state) {
  Boot();
  AddField();
  auto ball = [](int i) { return AddBall({30.0f + i * 24, 760}); };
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

// A window of that many output pixels, the renderer following at once (as it does for a
// desktop window resized or a phone's glass).
void SetWindowSize(int w, int h) {
  SDL_SetWindowSize(eng::internal::GetWindow(), w, h);
  SDL_PumpEvents();
}

// That screen over an opaque full-screen backdrop, as the machines have it: drawn the exact
// way (RGBA textures, every picture blended: headless runs) and the way a window drawn in
// software draws it (textures in the window's layout, opaque pictures copied); on a glass of
// the design's size (glass 0); on a real 1080 x 1920 one, the whole design stretched 2.25 x to
// fill it as a full-height desktop window or a phone's screen shows it (glass 1); and with the
// backdrop going on above and below (glass 2: a view 700 units tall in the 854 of the window,
// as a tall phone's glass has bands beside the design area). The label says where the design
// area lay on the glass.
void BM_FrameOverBackdrop(benchmark::State& state) {
  eng::internal::DrawForWindow(state.range(0) == 1);
  Build300Sprites10Labels();
  if (state.range(1) == 1) SetWindowSize(1080, 1920);
  if (state.range(1) == 2) eng::Platform::SetScreen(eng::Screen::kWidth, 700, false);
  auto backdrop = std::make_shared<eng::Texture>(eng::Screen::kWidth, eng::Screen::kHeight);
  for (int y = 0; y < backdrop->height(); ++y)
    for (int x = 0; x < backdrop->width(); ++x) backdrop->SetPixel(x, y, {0.2f, 0.3f, 0.8f, 1});
  eng::GameObject* back = eng::World::Create("Backdrop");
  back->SetPosition({eng::Screen::kWidth / 2.0f, eng::Screen::kHeight / 2.0f, 100});
  back->AddComponent<eng::Sprite>()->texture = backdrop;
  eng::Renderer::DrawFrame();
  for (auto _ : state) eng::Renderer::DrawFrame();
  const eng::internal::ViewPlacement v = eng::internal::CurrentView();
  state.SetLabel(std::to_string(v.viewW) + "x" + std::to_string(v.viewH) + " units as " +
                 std::to_string(v.w) + "x" + std::to_string(v.h) + " px on a " +
                 std::to_string(v.outputW) + "x" + std::to_string(v.outputH) + " glass");
  eng::World::Reset();
  SetWindowSize(eng::Screen::kWidth, eng::Screen::kHeight);
  eng::Platform::SetScreen(eng::Screen::kWidth, eng::Screen::kHeight, false);
  eng::internal::DrawForWindow(false);
}
BENCHMARK(BM_FrameOverBackdrop)
    ->ArgNames({"window", "glass"})
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
