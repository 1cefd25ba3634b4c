#pragma once
// What makes the cabinet machine 16: sixteen balls in a row of pockets 27.25 apart, the
// attract show before the first play, the free-light roulette before every play.
#include "engine/math.hpp"

class Cs_Ball16;
class Cs_Open16;

struct Machine16 {
  static constexpr int kBalls = 16;
  static constexpr const char* kFirstState = "PA_Init";
  static constexpr bool kLogPocket = true;
  static float BallX(int i) { return 20 + 27.25f * static_cast<float>(i); }
  /// A settled ball stays exactly where it touched the pocket.
  static eng::Vec3 SettledPosition(eng::Vec3 contact) { return contact; }
  using Ball = Cs_Ball16;
  using Open = Cs_Open16;
};
