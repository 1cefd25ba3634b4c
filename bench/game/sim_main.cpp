// pachinko-sim --machine 16|15 [--plays N] [--seed S]: the simulator mode on its own, without
// the advertising and front-end parts, for tuning a playfield quickly.
#include <cstdio>

#include "app/modes.hpp"

int main(int argc, char** argv) {
  app::CommandLine cl;
  for (int i = 1; i < argc; ++i) cl.args.emplace_back(argv[i]);
  const app::ModeMain* sim = app::FindMode("sim");
  if (!sim) {
    std::fprintf(stderr, "pachinko-sim: the simulator is not linked in\n");
    return 2;
  }
  app::CatchStopSignals();
  return app::ExitStatus("sim", (*sim)(cl));
}
