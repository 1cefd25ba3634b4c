// What the page's own script and the browser tests may read of the running game, in one place:
// is an object on screen, the game time, a label's text, where an object is, where the design
// area is, the heap, the buttons a press can reach. Read-only: nothing here changes the game. RunFrames calls LinkProbes, so
// the linker keeps this file (and its exported functions) in every page.
#include <emscripten.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "engine/internal/ui_order.hpp"
#include "engine/internal/view.hpp"
#include "engine/platform/browser.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace eng::browser {

void LinkProbes() {}

// For the page's own script (and the browser tests through it): is an object of that name on
// screen?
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

// The buttons a player can press now, as "name" lines in draw order, and which of them a press
// at a point of the view would reach ("" for none): the tests measure each one's touch area.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pachinko_buttons() {
  static std::string names;
  names.clear();
  for (Widget* w : internal::WidgetsInDrawOrder()) {
    auto* b = w->gameObject().GetComponent<Button>();
    if (b && b->enabled && w->raycastTarget) names += w->gameObject().name() + "\n";
  }
  return names.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* pachinko_hit(float x, float y) {
  GameObject* o = Input::HitTest({x, y});
  while (o && !o->GetComponent<Button>()) o = o->parent();
  return o ? o->name().c_str() : "";
}

}  // namespace eng::browser
