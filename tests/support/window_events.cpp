/*
 * Builds SDL events by hand and puts them on SDL's queue, where they wait until events are next
 * pumped. Each event starts zeroed, gets its type and fields, and leaves through one helper that
 * stamps the time. Key, mouse, finger and window events also carry the id of the engine's window,
 * so that window has to exist first. The size and pixel functions bypass the queue and ask SDL
 * about the window or renderer directly.
 */
#include "tests/support/window_events.hpp"

#include <SDL.h>

#include "engine/internal/backend.hpp"
#include "engine/internal/view.hpp"
#include "engine/render.hpp"

namespace testing_support {
namespace {

SDL_Keycode KeycodeOf(eng::Input::Key key) {
  switch (key) {
    case eng::Input::Key::Space: return SDLK_SPACE;
    case eng::Input::Key::Escape: return SDLK_ESCAPE;
    case eng::Input::Key::F11: return SDLK_F11;
    case eng::Input::Key::Other: break;
  }
  // Other has no key of its own, so a plain letter stands in for it.
  return SDLK_a;
}

Uint32 WindowId() { return SDL_GetWindowID(eng::internal::GetWindow()); }

void Push(SDL_Event e) {
  // The timestamp sits at the same place in every SDL event type, so setting it through the common
  // part works for all of them.
  e.common.timestamp = SDL_GetTicks();
  SDL_PushEvent(&e);
}

}  // namespace

void PushQuit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  Push(e);
}

void PushKey(eng::Input::Key key, bool down, bool repeat) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = WindowId();
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.sym = KeycodeOf(key);
  // Derived from the keycode through the current keyboard layout, so the two fields agree.
  e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
  Push(e);
}

void PushMouseButton(eng::Vec2 windowPoint, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = WindowId();
  e.button.which = 0;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  // SDL takes whole window coordinates here, so the fraction is cut off: 10.9 becomes 10.
  e.button.x = static_cast<Sint32>(windowPoint.x);
  e.button.y = static_cast<Sint32>(windowPoint.y);
  Push(e);
}

void PushFinger(eng::Vec2 windowFraction, bool down, long long finger) {
  SDL_Event e{};
  e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = static_cast<SDL_FingerID>(finger);
  e.tfinger.x = windowFraction.x;
  e.tfinger.y = windowFraction.y;
  e.tfinger.pressure = down ? 1.0f : 0.0f;
  e.tfinger.windowID = WindowId();
  Push(e);
}

void PushWindowEvent(WindowChange change) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = WindowId();
  switch (change) {
    case WindowChange::FocusLost: e.window.event = SDL_WINDOWEVENT_FOCUS_LOST; break;
    case WindowChange::FocusGained: e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED; break;
    case WindowChange::Minimized: e.window.event = SDL_WINDOWEVENT_MINIMIZED; break;
    case WindowChange::Restored: e.window.event = SDL_WINDOWEVENT_RESTORED; break;
    case WindowChange::Hidden: e.window.event = SDL_WINDOWEVENT_HIDDEN; break;
    case WindowChange::Shown: e.window.event = SDL_WINDOWEVENT_SHOWN; break;
  }
  Push(e);
}

void PushAppWillEnterBackground() {
  SDL_Event e{};
  e.type = SDL_APP_WILLENTERBACKGROUND;
  Push(e);
}

void PushAppDidEnterForeground() {
  SDL_Event e{};
  e.type = SDL_APP_DIDENTERFOREGROUND;
  Push(e);
}

void SetWindowSize(int width, int height) {
  SDL_SetWindowSize(eng::internal::GetWindow(), width, height);
}

std::vector<uint32_t> WindowPixels() {
  SDL_Renderer* r = eng::internal::GetRenderer();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  std::vector<uint32_t> px(static_cast<size_t>(w) * h);
  // The pitch is in bytes, four per pixel. A failed read gives an empty vector, not a black
  // picture.
  if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA8888, px.data(), w * 4) != 0) px.clear();
  return px;
}

eng::Vec2 WindowSize() {
  int w = 0, h = 0;
  SDL_GetWindowSize(eng::internal::GetWindow(), &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

eng::Vec2 WindowPointOf(eng::Vec2 designPoint) {
  eng::internal::ViewPlacement v = eng::internal::CurrentView();
  // The view answers in renderer output pixels, which can differ from window coordinates on
  // high-density displays. With an output 960 wide and a window 480 wide, output x 200 becomes
  // 100.
  eng::Vec2 out = v.ToOutput(designPoint), window = WindowSize();
  return {out.x * window.x / static_cast<float>(v.outputW),
          out.y * window.y / static_cast<float>(v.outputH)};
}

}  // namespace testing_support
