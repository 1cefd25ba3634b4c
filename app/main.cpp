// The program: the game in a window or headless, or one of the run modes (app/modes.hpp), as
// the command line asks (app/options.hpp lists every option).
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/ads_options.hpp"
#include "app/modes.hpp"
#include "app/shots.hpp"
#include "ads/sdk/SdkProvider.hpp"
#include "engine/app.hpp"
#include "engine/log.hpp"
#include "engine/platform/browser.hpp"
#include "engine/registry.hpp"
#include "engine/render.hpp"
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

// What runs after each frame of the scene: screenshots, the house ads, the frame limit. By
// value: in the browser main's frame is gone once the page's loop has taken over.
std::function<bool()> AfterFrame(const app::Options& o) {
  return [frames = o.frames, shots = app::Shots::From(o, 60), n = 0LL]() mutable {
    ++n;
    bool last = frames && n >= *frames;
    shots.AfterFrame(n, last);
    ads::sdk::FlushHouseAds();
    return !last;
  };
}

bool StartScene(const std::string& scene) {
  try {
    eng::World::Instantiate(scene);
    return true;
  } catch (const eng::TemplateError& e) {
    eng::LogError(e.what());
    return false;
  }
}

int RunScene(const app::Options& o) {
  std::function<bool()> afterFrame = AfterFrame(o);
  if (!StartScene(o.scene)) return 2;
  return eng::App::Run(afterFrame) ? 0 : 2;
}

#ifdef __EMSCRIPTEN__
// The page starts the engine and the scene a step per animation frame, then plays its frames.
// The scene's textures are decoded and handed to the GPU a step each before it is built, which
// finds them loaded.
[[noreturn]] void RunSceneInPage(const app::Options& o, const eng::AppOptions& options) {
  std::vector<std::function<bool()>> steps = eng::App::InitSteps(options);
  for (std::string& path : eng::World::TexturesOf(o.scene))
    steps.push_back([path = std::move(path)] {
      if (std::shared_ptr<eng::Texture> texture = eng::Texture::Load(path))
        eng::Renderer::Upload(*texture);
      return true;
    });
  steps.push_back([scene = o.scene] { return StartScene(scene); });
  eng::browser::RunFrames(std::move(steps), AfterFrame(o));
}
#endif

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
#ifdef __EMSCRIPTEN__
    if (!special) RunSceneInPage(o, options);
#endif
    if (!eng::App::Init(options)) return 1;
    code = special ? (*special)(o) : RunScene(o);
    eng::App::Shutdown();
  }
  return app::ExitStatus(o.mode, code);
}
