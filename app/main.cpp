// The program: the game in a window or headless, or one of the run modes (app/modes.hpp), as
// the command line asks (app/options.hpp lists every option).
#include <cstdio>

#include "app/ads_options.hpp"
#include "app/modes.hpp"
#include "app/shots.hpp"
#include "ads/sdk/SdkProvider.hpp"
#include "engine/app.hpp"
#include "engine/log.hpp"
#include "engine/registry.hpp"
#include "engine/world.hpp"

namespace {

eng::AppOptions EngineOptions(const app::Options& o) {
  eng::AppOptions e;
  e.headless = o.headless;
  e.seed = o.seed.value_or(o.headless ? 1 : 0);
  e.language = o.lang;
  e.prefsPath = o.prefs;
  e.gpuRenderer = o.gpuRenderer;
  return e;
}

int RunScene(const app::Options& o) {
  app::Shots shots = app::Shots::From(o, 60);
  try {
    eng::World::Instantiate(o.scene);
  } catch (const eng::TemplateError& e) {
    eng::LogError(e.what());
    return 2;
  }
  // By value: in the browser main's frame is gone once the page's loop has taken over.
  auto afterFrame = [frames = o.frames, shots, n = 0LL]() mutable {
    ++n;
    bool last = frames && n >= *frames;
    shots.AfterFrame(n, last);
    ads::sdk::FlushHouseAds();
    return !last;
  };
  return eng::App::Run(afterFrame) ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  app::ParsedCommandLine parsed = app::ParseCommandLine({argv + 1, argv + argc});
  if (!parsed.options) return eng::App::EndBeforeFrames(parsed.exitCode);
  const app::Options& o = *parsed.options;
  const app::ModeMain* special = o.mode.empty() ? nullptr : app::FindMode(o.mode);
  if (!o.mode.empty() && !special) {
    std::fprintf(stderr, "pachinko: the mode '%s' is not built into this program\n", o.mode.c_str());
    return 2;
  }
  // Before the engine starts, so SDL leaves these two signals to us.
  if (special) app::CatchStopSignals();
  int code = 0;
  if (special && o.mode == "sim") {
    code = (*special)(o);  // the simulator brings up its own engine
  } else {
    eng::AppOptions options = EngineOptions(o);
    if (o.verbose) eng::SetLogVerbose(true);  // the debug lines too, from the first one
    app::ApplyAdsOptions(o, options.seed);
    if (!eng::App::Init(options)) return 1;
    code = special ? (*special)(o) : RunScene(o);
    eng::App::Shutdown();
  }
  return app::ExitStatus(o.mode, code);
}
