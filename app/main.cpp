// pachinko [--headless] [--scene PATH] [--frames N] [--screenshot FILE|DIR] [--every K]
//          [--seed N] [--lang en|zh-TW|zh-CN] [--prefs FILE] [--ads on|off|flaky] [--autoplay ...]
//          [--renderer software|gpu]
// pachinko sim --machine 16|15 [--plays N] [--seed N]
#include <cstdio>
#include <optional>

#include "app/ads_options.hpp"
#include "app/modes.hpp"
#include "app/shots.hpp"
#include "ads/sdk/SdkProvider.hpp"
#include "engine/app.hpp"
#include "engine/log.hpp"
#include "engine/platform/browser.hpp"
#include "engine/registry.hpp"
#include "engine/world.hpp"

namespace {

constexpr const char* kStartScene = "Scenes/Start";

#ifdef __EMSCRIPTEN__
constexpr bool kBrowser = true;  // the house ads have no thread there: they run in Flush()
#else
constexpr bool kBrowser = false;
#endif

void Usage() {
  std::puts(
      "usage: pachinko [options]            play (windowed)\n"
      "       pachinko --headless [options] run without a window, fixed 1/60 s frames\n"
      "       pachinko sim --machine 16|15 [--plays N] [--seed N]\n"
      "options: --scene PATH  --frames N  --screenshot FILE.png|DIR [--every K]  --seed N\n"
      "         --lang en|zh-TW|zh-CN  --prefs FILE  --ads on|off|flaky  --autoplay [--plays N]\n"
      "         --renderer software|gpu  (the window's drawing; default software)");
}

eng::AppOptions OptionsFrom(const app::CommandLine& cl) {
  eng::AppOptions o;
  o.headless = cl.Has("--headless");
  o.seed = static_cast<unsigned>(cl.Number("--seed", o.headless ? 1 : 0));
  o.language = cl.Value("--lang");
  o.prefsPath = cl.Value("--prefs");
  o.gpuRenderer = cl.Value("--renderer") == "gpu";
  return o;
}

int RunScene(const app::CommandLine& cl) {
  std::optional<app::Shots> shots = app::Shots::Read(cl, false, 60);
  if (!shots) return 2;
  std::string scene = cl.Value("--scene", kStartScene);
  try {
    eng::World::Instantiate(scene);
  } catch (const eng::TemplateError& e) {
    eng::LogError(e.what());
    return 2;
  }
  // The hook owns what it counts: in a page it outlives this function, whose stack the
  // browser's frame loop unwinds (browser::RunFrames never returns).
  auto afterFrame = [shots = *shots, frames = cl.Number("--frames", -1), n = 0LL]() mutable {
    ++n;
    bool last = frames >= 0 && n >= frames;
    shots.AfterFrame(n, last);
    if (eng::App::headless() || kBrowser) ads::sdk::FlushHouseAds();
    return !last;
  };
#ifdef __EMSCRIPTEN__
  eng::browser::RunFrames(afterFrame);
#else
  return eng::App::Run(afterFrame) ? 0 : 2;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  app::CommandLine cl;
  for (int i = 1; i < argc; ++i) cl.args.emplace_back(argv[i]);
  if (cl.Has("--help") || cl.Has("-h")) {
    Usage();
    return 0;
  }
  std::string mode = !cl.args.empty() && cl.args[0][0] != '-' ? cl.args[0] : "";
  if (mode.empty() && cl.Has("--autoplay")) mode = "autoplay";
  const app::ModeMain* special = mode.empty() ? nullptr : app::FindMode(mode);
  if (!mode.empty() && !special) {
    std::fprintf(stderr, "pachinko: unknown mode '%s'\n", mode.c_str());
    Usage();
    return 2;
  }
  // Before the engine starts, so SDL leaves these two signals to us.
  if (special) app::CatchStopSignals();
  int code = 0;
  if (special && mode == "sim") {
    code = (*special)(cl);  // the simulator brings up its own engine
  } else {
    if (std::string r = cl.Value("--renderer"); !r.empty() && r != "gpu" && r != "software") {
      std::fprintf(stderr, "pachinko: --renderer takes software or gpu, not '%s'\n", r.c_str());
      return 2;
    }
    eng::AppOptions options = OptionsFrom(cl);
    app::ApplyAdsOptions(cl, options.seed);
    if (!eng::App::Init(options)) return 1;
    code = special ? (*special)(cl) : RunScene(cl);
    eng::App::Shutdown();
  }
  return app::ExitStatus(mode, code);
}
