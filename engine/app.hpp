#pragma once
// Start-up, the window and the run loop, and the platform services the game asks for.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

struct AppOptions {
  bool headless = false;     ///< offscreen video, dummy audio, fixed frame time, no waiting
  unsigned seed = 0;         ///< 0: seeded from the clock (windowed runs only)
  std::string language;      ///< overrides the system language ("en", "zh-TW", "zh-CN")
  std::string prefsPath;     ///< stored preferences file ("" = the user's data folder)
  bool gpuRenderer = false;  ///< desktop window: draw through the GPU (OpenGL) renderer
  std::string title = "Pachinko";
};

class App {
 public:
  /// Brings up video, audio, fonts and the stored preferences. Returns false (logged) if the
  /// video system cannot start.
  static bool Init(const AppOptions& options);
  /// Init's steps in their order (Init runs them one after another): a page runs one per
  /// animation frame, so that its start-up blocks the page in short pieces, not one long one.
  /// A step that returns false (logged) ends the start-up there.
  static std::vector<std::function<bool()>> InitSteps(const AppOptions& options);
  /// Runs frames until Quit is asked for (the window closed, SIGTERM or SIGINT, the lobby's
  /// Quit) or `frameHook` returns false; the hook runs after each frame (the autoplay bot,
  /// screenshots). Such a clean end tells the world (World::NotifyQuit) before returning true.
  /// A frame that throws (a template that fails to build in the middle of play) ends the run
  /// with its message as one error line, and Run returns false. In a page the browser's
  /// animation frames run them: Run hands the frames over and never returns (browser.hpp).
  static bool Run(const std::function<bool()>& frameHook = nullptr);
  /// A run that ends before its frames began (options it refused) ends with `code`: given
  /// back for main to return, or in a page told to the page, which says so (never returns).
  static int EndBeforeFrames(int code);
  /// Runs exactly one frame (tests drive the game with it).
  static void Frame();
  static void Shutdown();
  static bool headless();
  static const AppOptions& options();
  /// The frame time of headless runs.
  static constexpr float kHeadlessFrame = 1.0f / 60.0f;
};

struct Platform {
  /// The device language as a tag ("en-US", "zh-TW" ...), or the command-line override.
  static std::string SystemLanguage();
  /// "" drops the override, so the device language counts again.
  static void SetLanguageOverride(const std::string& tag);
  /// Opens an http or https address in the browser; anything else is refused (logged), so is
  /// an address longer than kMaxAddressBytes.
  static bool OpenURL(const std::string& url);
  /// Opens the credits page (the licences of what the game is built with) in the browser: the
  /// page's credits.html beside it, the desktop's from where the game was installed (or built).
  static bool OpenCredits();
  /// Longer than any address a browser keeps whole: a page's real address is far shorter.
  static constexpr size_t kMaxAddressBytes = 2048;
  /// An address for a log line: quoted and escaped, a long one cut with its length given.
  static std::string ShownAddress(const std::string& url);
  /// Asks the run loop to end after this frame. A page has no end of its own: there it asks
  /// the player `question` (the game's words, in its language), and a yes reloads the page to
  /// its loading screen (browser.hpp); with no question it reloads without asking.
  static void Quit(const std::string& question = {});
  static bool quitRequested();
  /// Portrait, the given design resolution, full screen on a phone. The design area is that
  /// many units from the design's top-left corner, scaled to fit the window's safe area and
  /// centred in it; the picture that covers all of it is drawn out to the window's edges.
  static void SetScreen(int width, int height, bool fullScreen);
  /// Keeps the display awake while the game runs (the desktop's screen saver is off).
  static void SetNeverSleep();
  /// While on, the screen does not sleep: a page holds a screen wake lock, let go while the
  /// page is hidden and taken again on its return; the desktop is kept awake by SetNeverSleep.
  static void KeepScreenOn(bool on);
  /// A short vibration of that many milliseconds where the device and browser allow one;
  /// nothing on the desktop and in headless runs.
  static void Vibrate(int ms);
  /// Seconds since 1970-01-01 UTC.
  static int64_t UtcNowSeconds();
  /// Listeners hear true when the app returns to the foreground, false when it leaves: the
  /// window minimised and back, or the phone's own background events. A focus change
  /// alone is none (it only pauses game time and sound).
  /// Returns the id to remove it by; an id not (or no longer) listening is ignored.
  static int AddAppStateListener(std::function<void(bool foreground)> listener);
  static void RemoveAppStateListener(int id);
  /// Raises the app-state event from outside the window system's events: the browser's page
  /// visibility, tests, the headless bot.
  static void SimulateAppState(bool foreground);
  /// The per-user data folder (ends with a slash), or "" with an error logged when the system
  /// names none (no HOME and no XDG_DATA_HOME).
  static std::string UserDataFolder();
};

}  // namespace eng
