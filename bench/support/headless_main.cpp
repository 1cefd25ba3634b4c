// main() of the game benchmarks: a quiet headless engine with a memory-only preference store,
// so a benchmark never writes a player's saved balance.
#include <benchmark/benchmark.h>

#include "engine/app.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"

int main(int argc, char** argv) {
  eng::SetLogQuiet(true);
  eng::AppOptions o;
  o.headless = true;
  o.seed = 1;
  if (!eng::App::Init(o)) return 1;
  eng::Prefs::Open("");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  eng::App::Shutdown();
  return 0;
}
