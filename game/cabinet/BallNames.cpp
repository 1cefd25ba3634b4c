/*
 * Classifies collider names by plain tests on prefix, length and last characters, keeping no state
 * between calls; a name that fails a test gives false or 0.
 */
#include "game/cabinet/BallNames.hpp"

#include <algorithm>

namespace ball_names {
namespace {

const std::string kPin = "釘子";

}  // namespace

bool IsBall(const std::string& name) {
  // Splitting at every "_" must give exactly {"Ball", something}.
  return name.rfind("Ball_", 0) == 0 && std::count(name.begin(), name.end(), '_') == 1;
}

bool IsSidePin(const std::string& name) {
  // Sizes count bytes, so the multi-byte prefix is measured by its own size and exactly two more
  // bytes may follow.
  if (name.size() != kPin.size() + 2 || name.compare(0, kPin.size(), kPin) != 0) return false;
  char side = name[kPin.size()], digit = name[kPin.size() + 1];
  return (side == 'L' || side == 'R') && digit >= '1' && digit <= '5';
}

bool IsMiddlePin(const std::string& name) {
  static const std::string prefix = kPin + "m00";
  if (name.size() != prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0)
    return false;
  char digit = name.back();
  return digit >= '1' && digit <= '6';
}

int PocketNumber(const std::string& name) {
  if (name.size() != 10 || name.compare(0, 8, "WallDown") != 0) return 0;
  char a = name[8], b = name[9];
  if (a < '0' || a > '9' || b < '0' || b > '9') return 0;
  int n = (a - '0') * 10 + (b - '0');
  // "WallDown07" gives 0 * 10 + 7 = 7; "WallDown00" and "WallDown17" are out of range and give 0.
  return n >= 1 && n <= 16 ? n : 0;
}

}  // namespace ball_names
