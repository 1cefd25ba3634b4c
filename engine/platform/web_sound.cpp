#include <emscripten.h>

#include "engine/internal/backend.hpp"
#include "engine/platform/browser.hpp"

namespace eng::browser {
namespace {

// The device is opened at the first gesture, not at the start: before a gesture a browser
// holds a page's sound anyway, and opening it (the browser's audio context, SDL's and the
// mixer's) cost a slow phone's start-up a tenth of a second.
extern "C" EMSCRIPTEN_KEEPALIVE void pachinko_open_sound() { internal::InitAudio(false); }

// A page's sound may start only from a gesture of the player, and a phone's browser counts a
// touch as one when the finger lifts, not when it lands: SDL's own resume listens for the
// landing (and once only), so on a phone the sound would never start. This listens to every
// gesture the browsers count, for as long as the sound is not running.
EM_JS(void, ResumeSoundOnGestures, (), {
  var kGestures = ['touchend', 'pointerup', 'mousedown', 'keydown', 'click'];
  var opened = false;
  function stop() {
    kGestures.forEach(function (type) { document.removeEventListener(type, tryResume, true); });
  }
  function tryResume() {
    if (!opened) {
      opened = true;
      _pachinko_open_sound();
    }
    var sdl = Module['SDL2'];
    var ctx = sdl && sdl.audioContext;
    if (!ctx || ctx.state == 'closed') return stop();  // no sound device: nothing to start
    if (ctx.state == 'running') return stop();
    ctx.resume().then(function () {
      if (ctx.state == 'running') stop();
    }, function () {});
  }
  kGestures.forEach(function (type) { document.addEventListener(type, tryResume, true); });
});

}  // namespace

void StartSoundAtFirstGesture() { ResumeSoundOnGestures(); }

}  // namespace eng::browser
