#pragma once
// The glass's own services that differ between the desktop and the browser: its safe area, a
// short vibration, and keeping the screen on.
#include "engine/internal/view.hpp"

namespace eng::internal {
/// What a notch, rounded corners or the system's bars cover of the window's edges, in window
/// units (CSS pixels in a page); none on the desktop.
Insets SafeAreaInsets();
/// A short buzz of that many milliseconds where the device has a vibrator the page may use.
void Vibrate(int ms);
/// While on, the screen neither dims nor sleeps.
void KeepScreenOn(bool on);
}  // namespace eng::internal
