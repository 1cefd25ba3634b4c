#pragma once
// The browser's side of the run loop: the page's animation frames drive the game, one
// App::Frame each, never a loop that blocks the page.
#include <functional>

namespace eng::browser {
/// Hands the frames to the browser and does not return (the page lives on without main). The
/// hook runs after each frame as in App::Run; a false from it, a quit, or a frame that throws
/// (logged as App::Run logs it) stops the frames.
[[noreturn]] void RunFrames(std::function<bool()> frameHook);
}  // namespace eng::browser
