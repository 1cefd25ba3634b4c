// pachinko-sim [sim options]: the simulator mode on its own, without the advertising and
// front-end parts, for tuning a playfield quickly. It takes what `pachinko sim` takes.
#include <cstdio>
#include <string>
#include <vector>

#include "app/modes.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> args{"sim"};
  args.insert(args.end(), argv + 1, argv + argc);
  app::ParsedCommandLine parsed = app::ParseCommandLine(args);
  if (!parsed.options) return parsed.exitCode;
  const app::ModeMain* sim = app::FindMode("sim");
  if (!sim) {
    std::fprintf(stderr, "pachinko-sim: the simulator is not linked in\n");
    return 2;
  }
  app::CatchStopSignals();
  return app::ExitStatus("sim", (*sim)(*parsed.options));
}
