// The page's glass: the safe area the page measured (web/page.js), the Vibration API, and a
// screen wake lock while the game asks for the screen to stay on.
#include <emscripten.h>

#include "engine/platform/screen.hpp"

namespace eng::internal {
namespace {

// page.js keeps window.pachinkoSafeArea up to date with the CSS env(safe-area-inset-*) values;
// read here without touching the page's layout.
EM_JS(void, ReadSafeArea, (float* out), {
  var s = window['pachinkoSafeArea'] || {};
  var edges = ['top', 'right', 'bottom', 'left'];
  for (var i = 0; i < 4; ++i) {
    var v = Number(s[edges[i]]);
    HEAPF32[(out >> 2) + i] = isFinite(v) && v > 0 ? v : 0;
  }
});

// A browser without the API, or one that refuses (no gesture yet, a frame that may not), just
// does not buzz.
EM_JS(void, Buzz, (int ms), {
  try {
    if (navigator.vibrate) navigator.vibrate(ms);
  } catch (e) {}
});

// A wake lock ends by itself when the page is hidden; it is asked for again when the page is
// shown while the game still wants the screen on. A browser without the API, or one that
// refuses the lock, lets the screen sleep as it would.
EM_JS(void, WakeLock, (int on), {
  var w = Module['pachinkoWake'];
  if (!w) {
    w = Module['pachinkoWake'] = { wanted: false, lock: null, asking: false };
    w.take = function () {
      if (!w.wanted || w.lock || w.asking || document.hidden) return;
      if (!navigator.wakeLock || !navigator.wakeLock.request) return;
      w.asking = true;
      navigator.wakeLock.request('screen').then(function (lock) {
        w.asking = false;
        if (!w.wanted) { lock.release().catch(function () {}); return; }
        w.lock = lock;
        lock.addEventListener('release', function () { if (w.lock === lock) w.lock = null; });
      }, function () { w.asking = false; });
    };
    document.addEventListener('visibilitychange', function () {
      if (document.hidden) {
        if (w.lock) w.lock.release().catch(function () {});
        w.lock = null;
      } else {
        w.take();
      }
    });
  }
  w.wanted = !!on;
  if (w.wanted) {
    w.take();
  } else if (w.lock) {
    var lock = w.lock;
    w.lock = null;
    lock.release().catch(function () {});
  }
});

}  // namespace

Insets SafeAreaInsets() {
  float v[4] = {};
  ReadSafeArea(v);
  return {v[0], v[1], v[2], v[3]};
}

void Vibrate(int ms) { Buzz(ms); }
void KeepScreenOn(bool on) { WakeLock(on ? 1 : 0); }

}  // namespace eng::internal
