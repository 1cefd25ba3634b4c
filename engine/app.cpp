#include "engine/app.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <vector>

#include "engine/internal/backend.hpp"
#include "engine/internal/installed.hpp"
#include "engine/internal/systems.hpp"
#include "engine/internal/text.hpp"
#include "engine/internal/texture_access.hpp"
#include "engine/internal/url.hpp"
#include "engine/internal/view.hpp"
#include "engine/log.hpp"
#include "engine/platform/browser.hpp"
#include "engine/platform/prefs_store.hpp"
#include "engine/platform/screen.hpp"
#include "engine/prefs.hpp"
#include "engine/registry.hpp"
#include "engine/render.hpp"
#include "engine/resources.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace eng {
namespace internal {
bool DrawEveryFrame();
}

namespace {

constexpr float kMaxFrame = 0.1f;  // a stall is not replayed
[[maybe_unused]] constexpr double kFrameMs = 1000.0 / 60.0;

// Without a data folder the store lives in memory: a file in whatever the current directory
// happens to be would be found by no later run.
void OpenPrefs(const AppOptions& o) {
  if (!o.prefsPath.empty()) return Prefs::Open(o.prefsPath);
  std::string folder = internal::PrefsFolder();
  Prefs::Open(folder.empty() ? "" : folder + "prefs.json");
}

struct Finger {
  bool down = false;
  SDL_FingerID id = 0;
};

struct AppState {
  AppOptions options;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool vsync = false;
  bool quit = false;
  bool inBackground = false;  // minimised, hidden, or the phone sent the app away
  bool focusLost = false;
  bool covered = false;  // the page hides the game behind a notice (turn the phone upright)
  Finger finger;  // the one finger that plays, while it is down
  std::string languageOverride;
  std::map<int, std::function<void(bool)>> listeners;
  int nextListener = 1;
  Uint64 lastTick = 0;
};

AppState& A() {
  static AppState a;
  return a;
}

// Game time and sound stand still while the window has no focus or the app is away.
void ApplyPause() {
  bool paused = A().inBackground || A().focusLost || A().covered;
  World::SetPaused(paused);
  internal::PauseAudio(paused);
}

void SetFocus(bool focused) {
  A().focusLost = !focused;
  ApplyPause();
}

// Only a real trip to the background and back is an app-state change: a click into another
// window on the desktop moves the focus, not the app.
void NotifyAppState(bool foreground) {
  if (A().inBackground == !foreground) return;
  A().inBackground = !foreground;
  ApplyPause();
  auto listeners = A().listeners;  // a listener may remove itself
  for (auto& [id, fn] : listeners) fn(foreground);
}

// Pointer positions arrive on the glass: the mouse in window units, fingers as fractions of
// the window. Both go to output pixels and through the view's placement to design units.
Vec2 OutputSize() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(A().renderer, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 MouseToOutput(int x, int y) {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(A().window, &ww, &wh);
  Vec2 out = OutputSize();
  return {ww > 0 ? static_cast<float>(x) * out.x / static_cast<float>(ww) : static_cast<float>(x),
          wh > 0 ? static_cast<float>(y) * out.y / static_cast<float>(wh) : static_cast<float>(y)};
}

Vec2 FingerToOutput(float fx, float fy) {
  Vec2 out = OutputSize();
  return {fx * out.x, fy * out.y};
}

Vec2 ToDesign(Vec2 output) { return internal::CurrentView().ToDesign(output.x, output.y); }

// A press beside the design area (on the backdrop that fills the rest of the glass) hits
// nothing, not even a widget that reaches the design area's edge (the fire button does).
// Moves and lifts are taken wherever they are, so a press is let go of off the design area too.
bool OnDesign(Vec2 output) { return internal::CurrentView().Contains(output.x, output.y); }

// Each press is taken once: from the finger, not from the mouse events SDL makes of it, and
// from the mouse, not from the touch events a phone makes of a mouse.
bool RealMouse(Uint32 which) { return which != SDL_TOUCH_MOUSEID; }
bool RealFinger(SDL_TouchID id) { return id != SDL_MOUSE_TOUCHID; }

Input::Key KeyOf(SDL_Keycode k) {
  switch (k) {
    case SDLK_SPACE: return Input::Key::Space;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Input::Key::Escape;
    case SDLK_F11: return Input::Key::F11;
    default: return Input::Key::Other;
  }
}

void ToggleFullScreen() {
  bool full = SDL_GetWindowFlags(A().window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(A().window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// One finger plays: a second finger on the glass while the first is down is ignored, and so
// is its lift, which would otherwise release the first finger's press (the fire button held).
// A touch the browser or the system cancels arrives as a lift, and releases as one.
Finger& Playing() { return A().finger; }
bool IsPlayingFinger(const SDL_TouchFingerEvent& f) {
  return Playing().down && Playing().id == f.fingerId;
}

void HandlePointerEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (RealMouse(e.button.which) && e.button.button == SDL_BUTTON_LEFT) {
        Vec2 at = MouseToOutput(e.button.x, e.button.y);
        if (OnDesign(at)) Input::PointerDown(ToDesign(at));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (RealMouse(e.button.which) && e.button.button == SDL_BUTTON_LEFT)
        Input::PointerUp(ToDesign(MouseToOutput(e.button.x, e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (RealMouse(e.motion.which))
        Input::PointerMove(ToDesign(MouseToOutput(e.motion.x, e.motion.y)));
      break;
    case SDL_FINGERDOWN:
      if (RealFinger(e.tfinger.touchId) && !Playing().down) {
        Vec2 at = FingerToOutput(e.tfinger.x, e.tfinger.y);
        if (!OnDesign(at)) break;
        Playing() = {true, e.tfinger.fingerId};
        Input::PointerDown(ToDesign(at), true);
      }
      break;
    case SDL_FINGERUP:
      if (RealFinger(e.tfinger.touchId) && IsPlayingFinger(e.tfinger)) {
        Playing() = {};
        Input::PointerUp(ToDesign(FingerToOutput(e.tfinger.x, e.tfinger.y)), true);
      }
      break;
    case SDL_FINGERMOTION:
      if (RealFinger(e.tfinger.touchId) && IsPlayingFinger(e.tfinger))
        Input::PointerMove(ToDesign(FingerToOutput(e.tfinger.x, e.tfinger.y)));
      break;
    default: break;
  }
}

void HandleWindowEvent(const SDL_WindowEvent& w) {
  switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST: SetFocus(false); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: SetFocus(true); break;
    // Not "hidden": a window manager hides and shows the window once as it takes it over at
    // start, and every real hiding comes as a minimise too.
    case SDL_WINDOWEVENT_MINIMIZED: NotifyAppState(false); break;
    // Restored from the taskbar, or straight back to a maximised window.
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: NotifyAppState(true); break;
    // The window system may have thrown away what the window showed.
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: Renderer::Invalidate(); break;
    default: break;
  }
}

void HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: Platform::Quit(); break;
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_F11) ToggleFullScreen();
      Input::KeyDown(KeyOf(e.key.keysym.sym));
      break;
    case SDL_KEYUP: Input::KeyUp(KeyOf(e.key.keysym.sym)); break;
    case SDL_APP_WILLENTERBACKGROUND: NotifyAppState(false); break;
    case SDL_APP_DIDENTERFOREGROUND: NotifyAppState(true); break;
    case SDL_WINDOWEVENT: HandleWindowEvent(e.window); break;
    default: HandlePointerEvent(e); break;
  }
}

// The desktop draws with SDL's software renderer into the window's own memory, which X11
// shows through shared memory: a 480 x 854 2D picture costs less that way than through a
// software GL driver, and no GL library is loaded at all (about 70 MB resident, and their
// start-up). Without the framebuffer hint SDL would put the window's memory on screen through
// a GL renderer of its own. The browser, and a desktop asked for it, use the GPU renderer.
bool UseGpuRenderer([[maybe_unused]] const AppOptions& o) {
#ifdef __EMSCRIPTEN__
  return true;
#else
  return !o.headless && o.gpuRenderer;
#endif
}

#ifndef __EMSCRIPTEN__
// The emblem of the page's home-screen icon (tools/artgen --icons), for the window manager's
// title bar and task switcher. A missing or broken icon file costs only the icon.
void SetWindowIcon() {
  std::shared_ptr<Texture> icon = Texture::Load("Icons/icon-192");
  if (!icon) return;
  std::vector<uint32_t>& px = TextureAccess::Pixels(*icon);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), icon->width(), icon->height(), 32,
                                                      icon->width() * 4, SDL_PIXELFORMAT_RGBA8888);
  if (!s) return;
  SDL_SetWindowIcon(A().window, s);
  SDL_FreeSurface(s);
}
#endif

bool CreateWindow(const AppOptions& o) {
  bool gpu = UseGpuRenderer(o);
  if (!gpu) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (o.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
  A().window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                Screen::kWidth, Screen::kHeight, flags);
  if (!A().window) return false;
#ifndef __EMSCRIPTEN__
  if (!o.headless) SetWindowIcon();
#endif
  if (gpu) {
    A().renderer = SDL_CreateRenderer(A().window, -1,
                                      SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    A().vsync = A().renderer != nullptr;
    if (!A().renderer)
      LogWarning(std::string("APP: no GPU renderer (") + SDL_GetError() + "), drawing in software");
  }
  if (!A().renderer) {
#ifdef __EMSCRIPTEN__
    // A page without WebGL: SDL's software picture has the window's CSS size, which a high-DPI
    // canvas (sized in device pixels) would show in its top-left corner only, with taps placed
    // for the whole glass. The window again without high DPI: its canvas is its CSS size, and
    // the browser scales the picture to the glass.
    if (!o.headless && (flags & SDL_WINDOW_ALLOW_HIGHDPI)) {
      SDL_DestroyWindow(A().window);
      A().window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    Screen::kWidth, Screen::kHeight, flags & ~SDL_WINDOW_ALLOW_HIGHDPI);
      if (!A().window) return false;
    }
#endif
    A().renderer = SDL_CreateRenderer(A().window, -1, SDL_RENDERER_SOFTWARE);
    if (A().renderer && !o.headless) internal::DrawForWindow(true);
  }
  if (!A().renderer) return false;
  internal::SetViewSize(Screen::kWidth, Screen::kHeight);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  return true;
}

}  // namespace

SDL_Renderer* internal::GetRenderer() { return A().renderer; }
SDL_Window* internal::GetWindow() { return A().window; }

std::vector<std::function<bool()>> App::InitSteps(const AppOptions& options) {
  return {
      [options] {
        const AppOptions& o = A().options = options;
        A().finger = {};
        A().languageOverride = o.language;
        if (o.headless) {
          SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
          SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        }
        // Touch makes synthetic mouse events too; each press is taken once, from the finger.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
          LogError(std::string("APP: video start failed: ") + SDL_GetError());
          return false;
        }
        return true;
      },
      [] {
        if (!CreateWindow(A().options)) {
          LogError(std::string("APP: no window: ") + SDL_GetError());
          return false;
        }
        DebugInfo("APP: assets in " + Resources::Root());
        return true;
      },
      [] {
        if (TTF_Init() != 0) LogError(std::string("TEXT: ") + TTF_GetError());
        internal::CheckFont();
        return true;
      },
      [] {
        const AppOptions& o = A().options;
#ifndef __EMSCRIPTEN__  // a page opens its sound device at the player's first gesture (browser.hpp)
        internal::InitAudio(o.headless);
#endif
        Random::Seed(o.seed ? o.seed : static_cast<unsigned>(SDL_GetTicks64() ^ time(nullptr)));
        OpenPrefs(o);
        Renderer::SetDrawEveryFrame(!o.headless);
        World::SetDrawHook([] {
          if (internal::DrawEveryFrame()) Renderer::DrawIfChanged();
        });
        A().lastTick = SDL_GetPerformanceCounter();
        return true;
      },
  };
}

bool App::Init(const AppOptions& options) {
  for (const auto& step : InitSteps(options))
    if (!step()) return false;
  return true;
}

bool App::headless() { return A().options.headless; }
const AppOptions& App::options() { return A().options; }

void App::Frame() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  float dt = kHeadlessFrame;
  if (!A().options.headless) {
    Uint64 now = SDL_GetPerformanceCounter();
    dt = static_cast<float>(now - A().lastTick) / static_cast<float>(SDL_GetPerformanceFrequency());
    A().lastTick = now;
    dt = std::min(dt, kMaxFrame);
  }
  [[maybe_unused]] long long drawn = Renderer::drawCount();
  World::Step(dt);
#ifndef __EMSCRIPTEN__  // the browser calls each frame at its own pace and must not be held up
  if (A().options.headless) return;
  // A frame that showed something new was paced by vsync; any other frame waits out the rest
  // of its 60th of a second, asleep, and an event (a press, a key) wakes it at once.
  if (A().vsync && Renderer::drawCount() != drawn) return;
  Uint64 spent = SDL_GetPerformanceCounter() - A().lastTick;
  double ms = 1000.0 * static_cast<double>(spent) / static_cast<double>(SDL_GetPerformanceFrequency());
  if (ms < kFrameMs) SDL_WaitEventTimeout(nullptr, static_cast<int>(kFrameMs - ms));
#endif
}

bool App::Run(const std::function<bool()>& frameHook) {
#ifdef __EMSCRIPTEN__
  browser::RunFrames({}, frameHook);
#endif
  try {
    while (!A().quit) {
      Frame();
      if (frameHook && !frameHook()) break;
    }
    A().quit = false;  // honoured
    World::NotifyQuit();
  } catch (const TemplateError& e) {
    LogError(e.what());  // names file, object and field already
    return false;
  } catch (const std::exception& e) {
    LogError(std::string("APP: a frame failed: ") + e.what());
    return false;
  }
  return true;
}

int App::EndBeforeFrames(int code) {
#ifdef __EMSCRIPTEN__
  browser::End(code);
#endif
  return code;
}

void App::Shutdown() {
  World::Reset();
  internal::CloseFonts();
  internal::ShutdownAudio();
  internal::ForgetGpuTextures();
  internal::DrawForWindow(false);
  if (A().renderer) SDL_DestroyRenderer(A().renderer);
  if (A().window) SDL_DestroyWindow(A().window);
  A().renderer = nullptr;
  A().window = nullptr;
  TTF_Quit();
  SDL_Quit();
}

// ---- Platform ----

std::string Platform::SystemLanguage() {
  if (!A().languageOverride.empty()) return A().languageOverride;
  std::string tag = "en";
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    if (locales[0].language) {
      tag = locales[0].language;
      if (locales[0].country) tag += std::string("-") + locales[0].country;
    }
    SDL_free(locales);
  }
  return tag;
}

void Platform::SetLanguageOverride(const std::string& tag) { A().languageOverride = tag; }

bool Platform::OpenURL(const std::string& url) {
  if (std::string why = internal::WebAddressProblem(url); !why.empty()) {
    LogWarning("PLATFORM: refusing to open " + ShownAddress(url) + ": " + why);
    return false;
  }
  LogInfo("PLATFORM: open " + url);
  if (A().options.headless) return true;  // a headless run has no browser to hand it to
#ifdef __EMSCRIPTEN__
  browser::OpenInNewTab(url);
  return true;
#else
  return SDL_OpenURL(url.c_str()) == 0;
#endif
}

bool Platform::OpenCredits() {
#ifdef __EMSCRIPTEN__
  LogInfo("PLATFORM: open credits.html");
  if (!A().options.headless) browser::OpenInNewTab("credits.html");
  return true;
#elif !defined(PACHINKO_CREDITS_FROM_BINARY)
  LogWarning("PLATFORM: this build of the engine knows of no credits page");  // the fuzzers'
  return false;
#else
  std::string page = internal::InstalledFile(PACHINKO_CREDITS_FROM_BINARY);
  std::error_code ec;
  if (page.empty() && std::filesystem::is_regular_file(PACHINKO_CREDITS_BUILT, ec))
    page = PACHINKO_CREDITS_BUILT;
  if (page.empty()) {
    LogWarning("PLATFORM: no credits page beside the game (" PACHINKO_CREDITS_FROM_BINARY ")");
    return false;
  }
  LogInfo("PLATFORM: open " + page);
  if (A().options.headless) return true;
  return SDL_OpenURL(("file://" + page).c_str()) == 0;
#endif
}

std::string Platform::ShownAddress(const std::string& url) {
  constexpr size_t kShown = 120;
  if (url.size() <= kShown) return "'" + EscapeForLog(url) + "'";
  return "'" + EscapeForLog(url.substr(0, kShown)) + "...' (" + std::to_string(url.size()) + " bytes)";
}

void Platform::Quit([[maybe_unused]] const std::string& question) {
#ifdef __EMSCRIPTEN__
  browser::LeaveToLoadingScreen(question);
#else
  A().quit = true;
#endif
}
bool Platform::quitRequested() { return A().quit; }

void Platform::SetScreen(int width, int height, bool fullScreen) {
  if (!A().window) return;
  internal::SetViewSize(width, height);
  Renderer::Invalidate();
  if (fullScreen) SDL_SetWindowFullscreen(A().window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Platform::SetNeverSleep() { SDL_DisableScreenSaver(); }

void Platform::KeepScreenOn(bool on) {
  if (!A().options.headless) internal::KeepScreenOn(on);
}

void Platform::Vibrate(int ms) {
  if (!A().options.headless && ms > 0) internal::Vibrate(ms);
}

void internal::SetCovered(bool covered) {
  A().covered = covered;
  ApplyPause();
}

int64_t Platform::UtcNowSeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

int Platform::AddAppStateListener(std::function<void(bool)> listener) {
  int id = A().nextListener++;
  A().listeners[id] = std::move(listener);
  return id;
}

void Platform::RemoveAppStateListener(int id) { A().listeners.erase(id); }

void Platform::SimulateAppState(bool foreground) { NotifyAppState(foreground); }

std::string Platform::UserDataFolder() {
  char* p = SDL_GetPrefPath("SmallStudio", "Pachinko");
  if (!p) {
    LogError(std::string("PREFS: no user data folder (") + SDL_GetError() + ")");
    return "";
  }
  std::string s = p;
  SDL_free(p);
  return s;
}

}  // namespace eng
