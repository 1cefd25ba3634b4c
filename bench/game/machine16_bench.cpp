// One frame of machine 16 in the middle of a play (rules and the physics of the balls in
// flight, nothing drawn); a whole simulated play is in bench/sim.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "engine/app.hpp"
#include "engine/physics.hpp"
#include "engine/world.hpp"
#include "game/common/BtnFireInfo.hpp"
#include "game/common/GsData.hpp"
#include "game/game16/Cs_PlayBall16.hpp"

namespace {

Cs_PlayBall16* FreshMachine() {
  eng::World::Reset();
  Cs_PlayBall16::ResetStatics();
  GsData::MyCoins = 1000000;
  auto* ctl = eng::World::Instantiate("Prefabs/PinBallGame/PinBallGame_16")
                  ->GetComponent<Cs_PlayBall16>();
  eng::App::Frame();
  return ctl;
}

// Balls of the machine that are moving in the field (not held on the launcher, not settled).
int BallsInFlight(const Cs_PlayBall16& ctl) {
  int n = 0;
  for (const auto* b : ctl.JS_Ball) {
    if (!b || b->IsWallDown != 0) continue;
    const auto* rb = b->gameObject().GetComponent<eng::Rigidbody>();
    eng::Vec2 v = rb ? rb->velocity() : eng::Vec2{};
    if (v.x * v.x + v.y * v.y > 25) ++n;
  }
  return n;
}

// Frames with balls in flight, untimed in between: the player fires as the rules allow
// (holding 0.6-1.2 s, as the simulator's player does) and starts a new play when one ends.
void BM_Machine16FrameMidPlay(benchmark::State& state) {
  Cs_PlayBall16* ctl = FreshMachine();
  std::mt19937 rng(1);
  std::uniform_int_distribution<int> holdFrames(36, 72);
  int hold = 0;
  auto drive = [&] {
    const PlayState pa = Cs_PlayBall16::Play_Pa;
    if (pa == PlayState::Init) {
      ctl->BTN_Start();
    } else if (pa == PlayState::Play && hold == 0) {
      BtnFireInfo::Down = true;
      hold = holdFrames(rng);
    } else if (hold > 0 && --hold == 0) {
      BtnFireInfo::Up = true;
    }
  };
  double inFlight = 0;
  long long timed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    int waited = 0;
    do {
      drive();
      if (BallsInFlight(*ctl) == 0) eng::App::Frame();
    } while (BallsInFlight(*ctl) == 0 && ++waited < 36000);
    if (waited >= 36000) {
      state.SkipWithError("no ball in flight for ten minutes of game time");
      break;
    }
    inFlight += BallsInFlight(*ctl);
    ++timed;
    state.ResumeTiming();
    eng::App::Frame();
  }
  state.counters["balls_in_flight"] = inFlight / static_cast<double>(timed);
}
BENCHMARK(BM_Machine16FrameMidPlay)->Unit(benchmark::kMicrosecond);

}  // namespace
