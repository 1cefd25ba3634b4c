#include <emscripten.h>
#include <emscripten/html5.h>

#include <malloc.h>
#include <unistd.h>

#include <string>

#include "engine/app.hpp"
#include "engine/internal/backend.hpp"
#include "engine/internal/view.hpp"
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

// Another tab of the game takes over (web_tabs.js): this one stops for good, silent and with no
// further save, however the page is shown from now on.
extern "C" EMSCRIPTEN_KEEPALIVE void pachinko_stop() {
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
  Platform::SimulateAppState(false);
  Stop();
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
// game speaks it, English otherwise. A yes ends the run as a closed window does (what a play
// owes is paid and saved), and the reload waits until that save is stored.
EM_JS(void, AskToLeave, (int chinese), {
  setTimeout(function () {
    var question = chinese ? '\u8981\u96e2\u958b\u904a\u6232\uff0c\u56de\u5230\u8f09\u5165\u756b\u9762\u55ce\uff1f'
                           : 'Leave the game and go back to the loading screen?';
    if (!window.confirm(question)) return;
    Module['_pachinko_settle']();
    var store = Module['pachinkoStore'];
    if (store && store.whenStored) store.whenStored(function () { location.reload(); });
    else location.reload();
  }, 0);
});

// A tab closed, or the page left for another address: the run ends here too, so what a play
// owes is paid and saved. The page cannot wait for the save to reach the browser's storage:
// the copy is started and the browser may or may not let it finish. A page kept in the
// browser's history that comes back plays on; what was paid is not paid again.
EM_JS(void, SettleWhenThePageGoes, (), {
  window.addEventListener('pagehide', function () { Module['_pachinko_settle'](); });
});

// SDL answers every touch event it takes with preventDefault, a cancelled touch too; the
// browser cannot cancel a cancel and says so as a console error each time. Its release is
// taken all the same: only the useless preventDefault is left out.
EM_JS(void, QuietTouchCancels, (), {
  window.addEventListener('touchcancel', function (e) {
    if (!e.cancelable) e.preventDefault = function () {};
  }, true);
});

// The page's notice to hold the phone upright (web/page.js) tells the game through this once
// the frames run; a notice already up when they start counts from the first frame.
EM_JS(void, HearCover, (), {
  window['pachinkoCover'] = function (covered) { _pachinko_covered(covered ? 1 : 0); };
  if (document.body.classList.contains('turn')) _pachinko_covered(1);
});

}  // namespace

void LeaveToLoadingScreen(bool chinese) {
  LogInfo("APP: Quit asks whether to leave for the loading screen");
  AskToLeave(chinese ? 1 : 0);
}

// The run's clean end (World::NotifyQuit), for the page: its Quit and its leaving.
extern "C" EMSCRIPTEN_KEEPALIVE void pachinko_settle() { World::NotifyQuit(); }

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

// The page covers the game with its turn-the-phone notice (1) or takes it away (0): the game
// stands still behind it as behind another window.
extern "C" EMSCRIPTEN_KEEPALIVE void pachinko_covered(int covered) {
  internal::SetCovered(covered != 0);
}

// Where the design area is on the canvas, in the canvas's output pixels, as "x y width height":
// the tests map the design's points onto the page with it, and check it against the safe area.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pachinko_view() {
  static std::string view;
  internal::ViewPlacement v = internal::CurrentView();
  view = std::to_string(v.x) + " " + std::to_string(v.y) + " " + std::to_string(v.w) + " " +
         std::to_string(v.h);
  return view.c_str();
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
  OpenTabsFromGestures();
  QuietTouchCancels();
  SettleWhenThePageGoes();
  HearCover();
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
  // 0 frames a second: at the browser's animation frame, which also stops in a hidden tab.
  emscripten_set_main_loop(OneFrame, 0, 1);
  __builtin_unreachable();
}

void End(int code) {
  // A plain return from main keeps the runtime alive and tells the page nothing.
  emscripten_force_exit(code);
  __builtin_unreachable();
}

}  // namespace eng::browser
