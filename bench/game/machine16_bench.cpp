// One frame of machine 16 in the middle of a play (rules and physics, nothing drawn); a whole
// simulated play is in bench/sim.
#include <benchmark/benchmark.h>

#include "engine/app.hpp"
#include "engine/world.hpp"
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

void BM_Machine16FrameMidPlay(benchmark::State& state) {
  Cs_PlayBall16* ctl = FreshMachine();
  ctl->BTN_Start();
  for (int i = 0; i < 240 && Cs_PlayBall16::Play_Pa != "PA_Play"; ++i) eng::App::Frame();
  ctl->FirePower = 20;
  ctl->DoBTN_Fire();
  for (int i = 0; i < 30; ++i) eng::App::Frame();  // the ball is up in the field
  for (auto _ : state) eng::App::Frame();
}
BENCHMARK(BM_Machine16FrameMidPlay)->Unit(benchmark::kMicrosecond);

}  // namespace
