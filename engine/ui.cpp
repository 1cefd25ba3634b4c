#include "engine/ui.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>

#include "engine/internal/systems.hpp"
#include "engine/internal/ui_order.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"

namespace eng {
namespace {

struct PointerState {
  // Events wait here until the frame's pointer pass, so handlers run in the documented order.
  struct Event {
    enum Kind { Down, Up, Move } kind;
    Vec2 p;
    // Read on Up alone, where a touch also ends the hover.
    bool touch;
  };
  std::vector<Event> queue;
  ObjectRef pressed;   // target of the press in progress
  ObjectRef hovered;   // target under the pointer
  // Stays set until the next Down, so dragging off a button and back again does not bring the
  // click back.
  bool pressedLeft = false;
};

// A key's state as this frame sees it. The edges are worked out afresh at the start of every
// frame from the state the last frame ended with and the key events since, so an edge lives
// exactly one frame; a press and release between two frames still gives both edges.
struct KeyFrame {
  bool held = false;
  bool wentDown = false;
  bool wentUp = false;
  /// Went down while a modal was open: the dialog took the press, so nothing else hears it,
  /// not even its release, and the key counts as up until it is let go.
  bool taken = false;
  /// The frame's edge of such a press: the dialog's own, for its Back.
  bool takenDown = false;
};

struct KeyState {
  std::vector<std::pair<Input::Key, bool>> queue;  // (key, down) since the last frame
  std::map<Input::Key, KeyFrame> frame;
};

PointerState& PS() {
  static PointerState s;
  return s;
}

KeyState& KS() {
  static KeyState s;
  return s;
}

// Looks up with find rather than [], so asking about a key that had no event adds no entry; such a
// key reads as up with no edges.
KeyFrame KeyNow(Input::Key k) {
  auto it = KS().frame.find(k);
  return it == KS().frame.end() ? KeyFrame{} : it->second;
}

// The object that owns the pointer events for a widget: the nearest object upward with a
// Button, or the widget's own object.
GameObject* PointerTarget(GameObject* hit) {
  for (GameObject* o = hit; o; o = o->parent())
    if (o->GetComponent<Button>()) return o;
  return hit;
}

GameObject* ActiveModal() {
  GameObject* modal = nullptr;
  for (GameObject* o : World::AllObjects())
    if (!o->destroying() && o->activeInHierarchy())
      if (Modal* m = o->GetComponent<Modal>(); m && m->enabled) modal = o;  // the newest wins
  return modal;
}

// The root counts as inside itself, so a widget on the modal's own object can still be hit.
bool IsInside(GameObject* o, GameObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

template <void (Component::*Hook)()>
void Send(GameObject* target) {
  if (!target || target->destroying()) return;
  // Size and element are read afresh on each turn: a hook may attach a component to this object,
  // which can reallocate the list.
  for (size_t i = 0; i < target->components().size(); ++i) {
    Component& c = *target->components()[i];
    if (c.enabled) (c.*Hook)();
  }
}

void Handle(const PointerState::Event& e) {
  PointerState& s = PS();
  GameObject* hit = Input::HitTest(e.p);
  GameObject* target = hit ? PointerTarget(hit) : nullptr;
  if (e.kind == PointerState::Event::Down) {
    s.pressed = target;
    // A finger lands without a Move first. Setting the hover here lets the next Move off the
    // target send the exit and cancel the click.
    s.hovered = target;
    s.pressedLeft = false;
    Send<&Component::OnPointerDown>(target);
    return;
  }
  if (e.kind == PointerState::Event::Move) {
    if (s.hovered && s.hovered.get() != target) {
      Send<&Component::OnPointerExit>(s.hovered.get());
      if (s.hovered == s.pressed) s.pressedLeft = true;
    }
    s.hovered = target;
    return;
  }
  GameObject* pressed = s.pressed.get();
  if (pressed) {
    // The release goes to the object that took the press, wherever the pointer is now.
    // World::Destroy only marks objects until the end of the step, so the pointer outlives this
    // hook, and Send skips the click if the hook destroyed the object.
    Send<&Component::OnPointerUp>(pressed);
    if (target == pressed && !s.pressedLeft) Send<&Component::OnPointerClick>(pressed);
  }
  // A lifted finger leaves whatever it was on; a mouse stays where it is.
  if (e.touch && s.hovered) Send<&Component::OnPointerExit>(s.hovered.get());
  if (e.touch) s.hovered = {};
  // Cleared after the hooks, so Button::pressed() still reads true inside a click handler.
  s.pressed = {};
}

}  // namespace

bool Widget::Contains(Vec2 p) const {
  Vec3 c = gameObject().position();
  const float w = std::max(size.x, hitSize.x), h = std::max(size.y, hitSize.y);
  return std::abs(p.x - c.x) <= w / 2 && std::abs(p.y - c.y) <= h / 2;
}

void Button::OnPointerClick() {
  if (!interactable) return;
  if (sound) Audio::PlayEffect(sound);
  Click();
}

void Button::Click() {
  // Copy first: a handler may destroy the screen this button belongs to.
  std::vector<ButtonHandler> handlers = onClick;
  for (const ButtonHandler& h : handlers) {
    GameObject* obj = h.target.get();
    if (!obj) {
      LogWarning("UI: button '" + gameObject().name() + "' handler target is gone");
      continue;
    }
    // A null from one lookup carries through the next, so a missing component, type or method ends
    // in the same error and the remaining handlers still run.
    Component* comp = obj->GetComponentByName(h.component);
    const ComponentType* type = comp ? Registry::Find(h.component) : nullptr;
    const MethodCall* call = type ? type->FindMethod(h.method) : nullptr;
    if (!call) {
      LogError("UI: button '" + gameObject().name() + "' calls unknown " + h.component + "." +
               h.method);
      continue;
    }
    (*call)(*comp);
  }
}

bool Button::pressed() const {
  const PointerState& s = PS();
  return heldByKey || (s.pressed.get() == &gameObject() && !s.pressedLeft);
}

Color Button::Tint(Color c) const {
  if (!interactable) return {c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, c.a * 0.8f};
  if (pressed()) return {c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, c.a};
  return c;
}

// The lines after each check rely on ctx.Fail not returning. Whether the target object really has
// the component is not checked here; Click finds that out.
void ReadField(ButtonHandler& out, const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_object() || !j.contains("target") || !j.contains("component") ||
      !j.contains("method"))
    ctx.Fail("a handler is {\"target\", \"component\", \"method\"}");
  ReadField(out.target, j["target"], ctx);
  ReadField(out.component, j["component"], ctx);
  ReadField(out.method, j["method"], ctx);
  const ComponentType* type = Registry::Find(out.component);
  if (!type) ctx.Fail("handler names unknown component '" + out.component + "'");
  if (!type->FindMethod(out.method))
    ctx.Fail("component '" + out.component + "' has no handler '" + out.method + "'");
}

// ---- Input ----

void Input::PointerDown(Vec2 p, bool touch) {
  PS().queue.push_back({PointerState::Event::Down, p, touch});
}
void Input::PointerUp(Vec2 p, bool touch) {
  PS().queue.push_back({PointerState::Event::Up, p, touch});
}
void Input::PointerMove(Vec2 p) { PS().queue.push_back({PointerState::Event::Move, p, false}); }

void Input::KeyDown(Key k) { KS().queue.emplace_back(k, true); }
void Input::KeyUp(Key k) { KS().queue.emplace_back(k, false); }
bool Input::GetKey(Key k) { return KeyNow(k).held; }
bool Input::GetKeyDown(Key k) { return KeyNow(k).wentDown; }
bool Input::GetKeyUp(Key k) { return KeyNow(k).wentUp; }
bool Input::GetKeyDownInModal(Key k) { return KeyNow(k).takenDown; }

GameObject* Input::HitTest(Vec2 p) {
  GameObject* modal = ActiveModal();
  std::vector<Widget*> order = internal::WidgetsInDrawOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Widget* w = *it;
    if (!w->raycastTarget || !w->Contains(p)) continue;
    // The first hit decides: a widget outside the modal ends the search, even if one of the
    // modal's widgets lies behind it.
    if (modal && !IsInside(&w->gameObject(), modal)) return nullptr;  // the dialog takes it all
    return &w->gameObject();
  }
  return nullptr;
}

// The events are only queued here, so handlers run in the next unpaused step. True means the
// object was found; the press goes to whatever is front-most at its centre.
bool ClickObject(const std::string& name) {
  GameObject* o = World::Find(name);
  if (!o) return false;
  Vec2 p = o->position().xy();
  Input::PointerDown(p, true);
  Input::PointerUp(p, true);
  return true;
}

// ---- Frame-loop hooks ----

namespace internal {

// Parents come before their children, and an inactive or dying object hides its whole subtree.
std::vector<Widget*> WidgetsInDrawOrder() {
  std::vector<Widget*> out;
  std::vector<GameObject*> stack;
  auto visit = [&](auto&& self, GameObject* o) -> void {
    if (!o->activeSelf() || o->destroying()) return;
    for (auto& c : o->components())
      if (auto* w = dynamic_cast<Widget*>(c.get()); w && w->enabled) out.push_back(w);
    for (GameObject* ch : o->children()) self(self, ch);
  };
  for (GameObject* root : World::Roots()) visit(visit, root);
  // Stability keeps hierarchy order within a layer: A(0), B(1), C(0) becomes A, C, B, and HitTest
  // tries B first.
  std::stable_sort(out.begin(), out.end(),
                   [](Widget* a, Widget* b) { return a->layer < b->layer; });
  return out;
}

// An open dialog takes the keyboard as it takes the pointer: a key pressed while it is open
// reaches nobody. A key already held when it opened still delivers its release, as a press
// that began on a button still hears its release once a dialog covers it.
void BeginInputFrame() {
  KeyState& s = KS();
  for (auto& [key, f] : s.frame) f.wentDown = f.wentUp = f.takenDown = false;
  std::optional<bool> modalOpen;  // looked up at the first press that needs it
  for (auto [key, down] : s.queue) {
    KeyFrame& f = s.frame[key];
    if (down && !f.held && !f.taken) {
      if (!modalOpen) modalOpen = ActiveModal() != nullptr;
      if (*modalOpen) f.taken = f.takenDown = true;
      else f.held = f.wentDown = true;
    } else if (!down) {
      if (f.held) f.wentUp = true;
      f.held = f.taken = false;
    }
  }
  s.queue.clear();
}

void DispatchPointer() {
  // Taking the queue first means events fed by a handler, such as through ClickObject, wait for
  // the next pass instead of growing the list being walked.
  auto events = std::move(PS().queue);
  PS().queue.clear();
  for (const auto& e : events) Handle(e);
}

// Sends no up or exit hooks. A key still held across the reset reads as up until its next KeyDown.
void ResetUi() {
  PS() = PointerState{};
  KS() = KeyState{};
}

}  // namespace internal

ENG_COMPONENT(Image, Field("size", &Widget::size), Field("hitSize", &Widget::hitSize),
              Field("raycastTarget", &Widget::raycastTarget),
              Field("layer", &Widget::layer), Field("texture", &Image::texture),
              Field("color", &Image::color));
ENG_COMPONENT(Label, Field("size", &Widget::size), Field("raycastTarget", &Widget::raycastTarget),
              Field("layer", &Widget::layer), Field("text", &Label::text),
              Field("fontSize", &Label::fontSize), Field("color", &Label::color),
              Field("align", &Label::align), Field("outline", &Label::outline),
              Field("fit", &Label::fit));
ENG_COMPONENT(Button, Field("onClick", &Button::onClick),
              Field("interactable", &Button::interactable), Field("sound", &Button::sound));
ENG_COMPONENT(Modal);

}  // namespace eng
