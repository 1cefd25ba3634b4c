#include <emscripten.h>
#include <emscripten/html5.h>

#include <string>
#include <vector>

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

struct Run {
  std::vector<std::function<bool()>> startSteps;
  size_t nextStep = 0;
  std::function<bool()> frameHook;
};

Run& R() {
  static Run run;
  return run;
}

void ListenToThePage();

// The start-up's steps come first, one per animation frame, so that the page is blocked in
// short pieces while it starts (a phone's browser counts every long one against the page).
void OneFrame() {
  try {
    if (R().nextStep < R().startSteps.size()) {
      if (!R().startSteps[R().nextStep++]()) return Stop();
      if (R().nextStep == R().startSteps.size()) ListenToThePage();
      return;
    }
    App::Frame();
    if ((R().frameHook && !R().frameHook()) || Platform::quitRequested()) Stop();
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

// After the frame that asked: the question blocks the page while it is open; its words are
// the game's, in the game's language. A yes ends the run as a closed window does (what a play
// owes is paid and saved), and the reload waits until that save is stored.
EM_JS(void, AskToLeave, (const char* text), {
  var question = UTF8ToString(text);
  setTimeout(function () {
    if (question && !window.confirm(question)) return;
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

// Once the game has started: what the page tells it from then on.
void ListenToThePage() {
  StartSoundAtFirstGesture();
  OpenTabsFromGestures();
  QuietTouchCancels();
  SettleWhenThePageGoes();
  HearCover();
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
}

}  // namespace

void LeaveToLoadingScreen(const std::string& question) {
  LogInfo("APP: Quit asks whether to leave for the loading screen");
  AskToLeave(question.c_str());
}

// The run's clean end (World::NotifyQuit), for the page: its Quit and its leaving.
extern "C" EMSCRIPTEN_KEEPALIVE void pachinko_settle() { World::NotifyQuit(); }

// The page covers the game with its turn-the-phone notice (1) or takes it away (0): the game
// stands still behind it as behind another window.
extern "C" EMSCRIPTEN_KEEPALIVE void pachinko_covered(int covered) {
  internal::SetCovered(covered != 0);
}


void RunFrames(std::vector<std::function<bool()>> startSteps, std::function<bool()> frameHook) {
  R().startSteps = std::move(startSteps);
  R().frameHook = std::move(frameHook);
  LinkProbes();
  if (R().startSteps.empty()) ListenToThePage();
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
