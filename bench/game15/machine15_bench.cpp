// One frame of machine 15 in the middle of a play (rules, ball bodies and physics, nothing
// drawn) and the attract cycle's frame; a whole simulated play is in bench/sim.
#include <benchmark/benchmark.h>

#include "engine/app.hpp"
#include "engine/world.hpp"
#include "game/common/GsData.hpp"
#include "game/game15/Cs_PlayBall15.hpp"

namespace {

Cs_PlayBall15* FreshMachine() {
  eng::World::Reset();
  Cs_PlayBall15::ResetStatics();
  GsData::MyCoins = 1000000;
  auto* ctl = eng::World::Instantiate("Prefabs/PinBallGame/PinBallGame_15")
                  ->GetComponent<Cs_PlayBall15>();
  eng::App::Frame();
  return ctl;
}

void LaunchStrong(Cs_PlayBall15* ctl) {
  ctl->FirePower = 20;
  ctl->DoBTN_Fire();
}

// A ball is always in the field: whenever the next one is ready it is launched, so every
// measured frame runs the flight forces, the pins and the waiting state's checks.
void BM_Machine15FrameMidPlay(benchmark::State& state) {
  Cs_PlayBall15* ctl = FreshMachine();
  ctl->BTN_Start();
  for (int i = 0; i < 30; ++i) eng::App::Frame();
  LaunchStrong(ctl);
  for (int i = 0; i < 30; ++i) eng::App::Frame();
  for (auto _ : state) {
    if (Cs_PlayBall15::Play_Pa == PlayState::Play) LaunchStrong(ctl);
    if (Cs_PlayBall15::Play_Pa == PlayState::Init) ctl->BTN_Start();
    eng::App::Frame();
  }
}
BENCHMARK(BM_Machine15FrameMidPlay)->Unit(benchmark::kMicrosecond);

void BM_Machine15FrameAttract(benchmark::State& state) {
  FreshMachine();
  for (auto _ : state) eng::App::Frame();
}
BENCHMARK(BM_Machine15FrameAttract)->Unit(benchmark::kMicrosecond);

}  // namespace
