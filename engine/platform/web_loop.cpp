#include <emscripten.h>
#include <emscripten/html5.h>

#include <string>

#include "engine/app.hpp"
#include "engine/log.hpp"
#include "engine/platform/browser.hpp"
#include "engine/registry.hpp"
#include "engine/world.hpp"

namespace eng::browser {
namespace {

std::function<bool()>& Hook() {
  static std::function<bool()> hook;
  return hook;
}

void Stop() {
  emscripten_cancel_main_loop();
  LogInfo("APP: the game has stopped");
}

void OneFrame() {
  try {
    App::Frame();
    if ((Hook() && !Hook()()) || Platform::quitRequested()) Stop();
  } catch (const TemplateError& e) {
    LogError(e.what());
    Stop();
  } catch (const std::exception& e) {
    LogError(std::string("APP: a frame failed: ") + e.what());
    Stop();
  }
}

// Another tab in front, the browser minimised or the phone's screen off: the page is hidden,
// which is the browser's background. Heard at once, not at the next frame: a hidden page gets
// no animation frames, so the game is paused (and the ads told) before the frames stop.
// SDL's own hidden/shown window events still come, and change nothing after this.
EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  Platform::SimulateAppState(!e->hidden);
  return EM_FALSE;
}

}  // namespace

// For the page's own script (and the browser tests through it): is an object of that name on
// screen? Here, beside the loop, so the linker keeps it.
extern "C" EMSCRIPTEN_KEEPALIVE int pachinko_shows(const char* name) {
  GameObject* obj = name ? World::Find(name) : nullptr;
  return obj && obj->activeInHierarchy() ? 1 : 0;
}

// Game time in seconds, which stands still while the game is paused.
extern "C" EMSCRIPTEN_KEEPALIVE double pachinko_time() { return Time::timeAsDouble(); }

void RunFrames(std::function<bool()> frameHook) {
  Hook() = std::move(frameHook);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
  // 0 frames a second: at the browser's animation frame, which also stops in a hidden tab.
  emscripten_set_main_loop(OneFrame, 0, 1);
  __builtin_unreachable();
}

}  // namespace eng::browser
