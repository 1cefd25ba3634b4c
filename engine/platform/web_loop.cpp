#include <emscripten.h>
#include <emscripten/html5.h>

#include <malloc.h>
#include <unistd.h>

#include <string>

#include "engine/app.hpp"
#include "engine/log.hpp"
#include "engine/platform/browser.hpp"
#include "engine/registry.hpp"
#include "engine/ui.hpp"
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

// After the frame that asked: the question blocks the page while it is open. Chinese when the
// game speaks it, English otherwise.
EM_JS(void, AskToLeave, (int chinese), {
  setTimeout(function () {
    var question = chinese ? '\u8981\u96e2\u958b\u904a\u6232\uff0c\u56de\u5230\u8f09\u5165\u756b\u9762\u55ce\uff1f'
                           : 'Leave the game and go back to the loading screen?';
    if (!window.confirm(question)) return;
    var store = Module['pachinkoStore'];
    if (store && store.whenStored) store.whenStored(function () { location.reload(); });
    else location.reload();
  }, 0);
});

// SDL answers every touch event it takes with preventDefault, a cancelled touch too; the
// browser cannot cancel a cancel and says so as a console error each time. Its release is
// taken all the same: only the useless preventDefault is left out.
EM_JS(void, QuietTouchCancels, (), {
  window.addEventListener('touchcancel', function (e) {
    if (!e.cancelable) e.preventDefault = function () {};
  }, true);
});

}  // namespace

void LeaveToLoadingScreen(bool chinese) {
  LogInfo("APP: Quit asks whether to leave for the loading screen");
  AskToLeave(chinese ? 1 : 0);
}

// For the page's own script (and the browser tests through it): is an object of that name on
// screen? Here, beside the loop, so the linker keeps it.
extern "C" EMSCRIPTEN_KEEPALIVE int pachinko_shows(const char* name) {
  GameObject* obj = name ? World::Find(name) : nullptr;
  return obj && obj->activeInHierarchy() ? 1 : 0;
}

// Game time in seconds, which stands still while the game is paused.
extern "C" EMSCRIPTEN_KEEPALIVE double pachinko_time() { return Time::timeAsDouble(); }

// The text of the label on the named object ("" when there is none), for the tests to read
// a balance or a language off the screen.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pachinko_text(const char* name) {
  static std::string text;
  GameObject* obj = name ? World::Find(name) : nullptr;
  Label* label = obj ? obj->GetComponent<Label>() : nullptr;
  text = label ? label->text : "";
  return text.c_str();
}

// Where the named object is in the 480 x 854 view (y up), as "x y", or "" when it is not
// there: the tests tap it where a player would.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pachinko_where(const char* name) {
  static std::string where;
  GameObject* obj = name ? World::Find(name) : nullptr;
  where = obj ? std::to_string(obj->position().x) + " " + std::to_string(obj->position().y) : "";
  return where.c_str();
}

// The wasm heap as the allocator sees it, "top in-use" in bytes: how far it has ever reached
// (the memory never shrinks below that) and what is allocated now, for perf.js to report.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pachinko_heap() {
  static std::string heap;
  heap = std::to_string(reinterpret_cast<uintptr_t>(sbrk(0))) + " " +
         std::to_string(mallinfo().uordblks);
  return heap.c_str();
}

void RunFrames(std::function<bool()> frameHook) {
  Hook() = std::move(frameHook);
  StartSoundAtFirstGesture();
  QuietTouchCancels();
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
  // 0 frames a second: at the browser's animation frame, which also stops in a hidden tab.
  emscripten_set_main_loop(OneFrame, 0, 1);
  __builtin_unreachable();
}

}  // namespace eng::browser
