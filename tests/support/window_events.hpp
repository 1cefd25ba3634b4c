#pragma once
// Events queued as the window system would queue them, so a test drives the game through the
// real event pump (the next eng::App::Frame takes them), and the headless window's size.
#include <cstdint>
#include <vector>

#include "engine/math.hpp"
#include "engine/ui.hpp"

namespace testing_support {

/// A key press or release; `repeat` marks the window system's auto-repeat of a held key.
void PushKey(eng::Input::Key key, bool down, bool repeat = false);
/// A left mouse button press or release at a point of the window (window coordinates).
void PushMouseButton(eng::Vec2 windowPoint, bool down);
/// A finger going down or up at a point of the window, given as fractions of its size; each
/// finger on the glass has its own number.
void PushFinger(eng::Vec2 windowFraction, bool down, long long finger = 1);

enum class WindowChange { FocusLost, FocusGained, Minimized, Restored, Hidden, Shown };
void PushWindowEvent(WindowChange change);
/// The window closed (the close button, or SIGTERM / SIGINT, which SDL turns into the same).
void PushQuit();
/// The phone's own background and foreground events.
void PushAppWillEnterBackground();
void PushAppDidEnterForeground();

/// Resizes the game's window; the letterbox follows.
void SetWindowSize(int width, int height);
/// The window size in window coordinates.
eng::Vec2 WindowSize();
/// Where a design point (origin bottom-left) is drawn in the window.
eng::Vec2 WindowPointOf(eng::Vec2 designPoint);
/// What the window shows now, RGBA, top row first, without drawing anything.
std::vector<uint32_t> WindowPixels();

}  // namespace testing_support
