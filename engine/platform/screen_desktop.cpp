#include "engine/platform/screen.hpp"

namespace eng::internal {

// A desktop window has no notch, and no vibrator SDL could reach without a game controller.
Insets SafeAreaInsets() { return {}; }
void Vibrate(int) {}
// Platform::SetNeverSleep has already turned the screen saver off for the whole run.
void KeepScreenOn(bool) {}

}  // namespace eng::internal
