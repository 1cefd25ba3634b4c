#pragma once
// The browser's side of the run loop: the page's animation frames drive the game, one
// App::Frame each, never a loop that blocks the page.
#include <functional>
#include <string>
#include <vector>

namespace eng::browser {
/// Hands the frames to the browser and does not return (the page lives on without main). The
/// start steps run first, one per animation frame (a false from one, or one that throws, stops
/// there); then each frame is an App::Frame. The hook runs after each frame as in App::Run; a
/// false from it or a frame that throws (logged as App::Run logs it) stops the frames. Quit
/// does not: see LeaveToLoadingScreen.
[[noreturn]] void RunFrames(std::vector<std::function<bool()>> startSteps,
                            std::function<bool()> frameHook);

/// The page's and the tests' read-only window into the game (web_probes.cpp); called by
/// RunFrames only so that the linker keeps it.
void LinkProbes();

/// Ends the run before its frames began (options it refused): the page hears the code
/// (Module.onExit) and says so, instead of waiting for frames that never come.
[[noreturn]] void End(int code);

/// Opens the page's sound device at the player's first gesture (the clips loaded until then are
/// decoded for it there) and starts the sound at the first gesture the browser lets it start
/// from. Until then sources play silently by the clock, as with no device.
void StartSoundAtFirstGesture();

/// The lobby's Quit in a page: a page has nothing to quit to (the player closes the tab), so
/// it asks `question` (none: it does not ask) and, on a yes, reloads the page back to its
/// loading screen once the last save is stored. Never ends the frames: a page whose loop
/// stopped is dead.
void LeaveToLoadingScreen(const std::string& question);

/// Opens an address (already checked: http/https only) in a new tab that has no handle on the
/// game's page.
void OpenInNewTab(const std::string& url);

/// Lets OpenInNewTab open its tab from the player's gesture, where the browser asks for one.
void OpenTabsFromGestures();
}  // namespace eng::browser
