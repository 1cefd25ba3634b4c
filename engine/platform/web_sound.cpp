#include <emscripten.h>

#include "engine/platform/browser.hpp"

namespace eng::browser {
namespace {

// A page's sound may start only from a gesture of the player, and a phone's browser counts a
// touch as one when the finger lifts, not when it lands: SDL's own resume listens for the
// landing (and once only), so on a phone the sound would never start. This listens to every
// gesture the browsers count, for as long as the sound is not running.
EM_JS(void, ResumeSoundOnGestures, (), {
  var kGestures = ['touchend', 'pointerup', 'mousedown', 'keydown', 'click'];
  function stop() {
    kGestures.forEach(function (type) { document.removeEventListener(type, tryResume, true); });
  }
  function tryResume() {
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
