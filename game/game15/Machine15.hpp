#pragma once
// What makes the cabinet machine 15: fifteen balls in a row of pockets 29 apart, the pattern
// cycle before the first play, no roulette, settled balls lined up on one height.
#include <cstdint>

#include "engine/math.hpp"

class Cs_Ball15;
class Cs_Open15;

struct Machine15 {
  static constexpr int kBalls = 15;
  static constexpr PlayState kFirstState = PlayState::Init0;
  static constexpr bool kLogPocket = false;
  /// The debug log notes every redraw of the power gauge on this machine.
  static constexpr bool kLogGaugeRedraw = true;
  /// Distance between neighbouring pockets; ball i waits above pocket i + 1.
  static constexpr int32_t kPocketPitch = 29;
  /// Worked in integers on this machine: the pockets sit on whole units.
  static float BallX(int i) {
    return static_cast<float>(20 + kPocketPitch * static_cast<int32_t>(i));
  }
  /// Small lamp i, one per ball, in a row over the pockets (a little wider apart than they).
  static eng::Vec3 SmallLampPosition(int i) {
    return {20 + 29.25f * static_cast<float>(i), 319, -1};
  }
  /// A settled ball drops to the pocket floor's height, whatever height it touched at.
  static eng::Vec3 SettledPosition(eng::Vec3 contact) { return {contact.x, 269, 4}; }
  using Ball = Cs_Ball15;
  using Open = Cs_Open15;
};
