#pragma once
// What makes the cabinet machine 16: sixteen balls in a row of pockets 27.25 apart, the
// attract show before the first play, the free-light roulette before every play.
#include "engine/math.hpp"

class Cs_Ball16;
class Cs_Open16;

struct Machine16 {
  static constexpr int kBalls = 16;
  static constexpr PlayState kFirstState = PlayState::Init;
  static constexpr bool kLogPocket = true;
  /// Distance between neighbouring pockets; ball i waits above pocket i + 1.
  static constexpr float kPocketPitch = 27.25f;
  static float BallX(int i) { return 20 + kPocketPitch * static_cast<float>(i); }
  /// Small lamp i, one per ball, in a row over the pockets.
  static eng::Vec3 SmallLampPosition(int i) {
    return {19 + kPocketPitch * static_cast<float>(i), 320, -1};
  }
  /// A settled ball stays exactly where it touched the pocket.
  static eng::Vec3 SettledPosition(eng::Vec3 contact) { return contact; }
  using Ball = Cs_Ball16;
  using Open = Cs_Open16;
};
