#pragma once
// The browser's side of the run loop: the page's animation frames drive the game, one
// App::Frame each, never a loop that blocks the page.
#include <functional>
#include <string>

namespace eng::browser {
/// Hands the frames to the browser and does not return (the page lives on without main). The
/// hook runs after each frame as in App::Run; a false from it or a frame that throws (logged
/// as App::Run logs it) stops the frames. Quit does not: see LeaveToLoadingScreen.
[[noreturn]] void RunFrames(std::function<bool()> frameHook);

/// Ends the run before its frames began (options it refused): the page hears the code
/// (Module.onExit) and says so, instead of waiting for frames that never come.
[[noreturn]] void End(int code);

/// Starts the page's sound at the player's first gesture the browser lets sound start from.
void StartSoundAtFirstGesture();

/// The lobby's Quit in a page: a page has nothing to quit to (the player closes the tab), so
/// it asks whether to leave the game and, if so, reloads the page back to its loading screen
/// once the last save is stored. Never ends the frames: a page whose loop stopped is dead.
void LeaveToLoadingScreen(bool chinese);

/// Opens an address (already checked: http/https only) in a new tab that has no handle on the
/// game's page.
void OpenInNewTab(const std::string& url);

/// Lets OpenInNewTab open its tab from the player's gesture, where the browser asks for one.
void OpenTabsFromGestures();
}  // namespace eng::browser
