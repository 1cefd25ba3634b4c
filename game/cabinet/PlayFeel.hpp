#pragma once
// What a play feels like beyond the picture and the sound: a short buzz at each launch and at a
// win, and the screen kept on from Start until the play is over. The buzz keeps to the game's
// sound switch: a player who silenced the game wants the phone quiet too.
#include "engine/app.hpp"
#include "game/common/GsData.hpp"

namespace play_feel {
inline constexpr int kLaunchBuzzMs = 20;
inline constexpr int kWinBuzzMs = 80;

inline void Buzz(int ms) {
  if (!GsData::IsSoundOff) eng::Platform::Vibrate(ms);
}

/// From Start to the end of the play, and let go should the machine be left during one.
inline void Playing(bool on) { eng::Platform::KeepScreenOn(on); }
}  // namespace play_feel
