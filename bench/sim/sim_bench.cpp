// One whole simulated play of each machine, as the simulator plays it: its seeded player on a
// machine that draws nothing. Every repetition plays on from where the last one stopped;
// compare medians (--benchmark_repetitions=5).
#include <benchmark/benchmark.h>

#include "engine/app.hpp"
#include "engine/render.hpp"
#include "engine/world.hpp"
#include "game/cabinet/SimPlayer.hpp"
#include "game/common/GsData.hpp"
#include "game/game15/Cs_PlayBall15.hpp"
#include "game/game16/Cs_PlayBall16.hpp"

namespace {

template <class Controller>
Controller* FreshMachine(const char* path) {
  eng::World::Reset();
  Controller::ResetStatics();
  GsData::MyCoins = 1000000;
  auto* ctl = eng::World::Instantiate(path)->GetComponent<Controller>();
  eng::App::Frame();
  return ctl;
}

template <class Controller>
void WholePlay(benchmark::State& state, const char* path) {
  eng::Renderer::SetPicturesSeen(false);  // as in the simulator
  Controller* ctl = FreshMachine<Controller>(path);
  SimPlayer<Controller> player(*ctl, 1);
  long long steps = 0;
  for (auto _ : state) {
    GsData::MyCoins = 1000000;
    const long long f0 = eng::Time::frameCount();
    benchmark::DoNotOptimize(player.Play());
    steps += eng::Time::frameCount() - f0;
  }
  state.counters["frames_per_play"] = benchmark::Counter(
      static_cast<double>(steps), benchmark::Counter::kAvgIterations);
  eng::Renderer::SetPicturesSeen(true);
}

void BM_SimulatedPlay16(benchmark::State& state) {
  WholePlay<Cs_PlayBall16>(state, "Prefabs/PinBallGame/PinBallGame_16");
}
void BM_SimulatedPlay15(benchmark::State& state) {
  WholePlay<Cs_PlayBall15>(state, "Prefabs/PinBallGame/PinBallGame_15");
}
BENCHMARK(BM_SimulatedPlay16)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SimulatedPlay15)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
