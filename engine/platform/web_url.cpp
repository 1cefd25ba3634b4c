// Opening an address from the page: a new tab that cannot reach back into ours (no opener,
// no referrer), so a page we link to cannot navigate the game's tab somewhere else.
//
// The game hears a tap in its next frame, and WebKit (every iPhone browser) opens a tab only
// from the gesture itself or from a timer the gesture started: from the frame, the tab would
// not open. So each release of a finger, a mouse button or a key starts a short watch (a
// timer chain for a second, the time a gesture is honoured), and an address the game opens
// meanwhile is opened from that watch. With no watch running the address opens at once, as
// browsers that count a recent gesture allow.
#include <emscripten.h>

#include <string>

#include "engine/platform/browser.hpp"

namespace eng::browser {
namespace {

EM_JS(void, WatchGesturesForTabs, (), {
  var pending = null;
  var watches = 0;
  function open(url) { window.open(url, '_blank', 'noopener,noreferrer'); }
  function watch() {
    var until = performance.now() + 1000;
    ++watches;
    (function look() {
      if (pending !== null) {
        var url = pending;
        pending = null;
        open(url);
      }
      if (performance.now() < until) setTimeout(look, 16);
      else --watches;
    })();
  }
  ['touchend', 'mouseup', 'keyup'].forEach(function (type) {
    document.addEventListener(type, watch, true);
  });
  Module['pachinkoOpenTab'] = function (url) {
    if (watches > 0) pending = url;
    else open(url);
  };
});

EM_JS(void, OpenTab, (const char* url), { Module['pachinkoOpenTab'](UTF8ToString(url)); });

}  // namespace

void OpenTabsFromGestures() { WatchGesturesForTabs(); }

void OpenInNewTab(const std::string& url) { OpenTab(url.c_str()); }
}  // namespace eng::browser
