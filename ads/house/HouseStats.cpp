/*
 * Keeps one atomic counter per ad kind in a function-local static array indexed by the enum's
 * value, so Shown can read while CountShown adds.
 */
#include "ads/house/HouseStats.hpp"

#include <array>

namespace ads::sdk {
namespace {
std::array<std::atomic<int>, kHouseKinds>& Counts() {
  static std::array<std::atomic<int>, kHouseKinds> counts{};
  return counts;
}
}  // namespace

void HouseStats::CountShown(HouseKind kind) { ++Counts()[static_cast<int>(kind)]; }
int HouseStats::Shown(HouseKind kind) { return Counts()[static_cast<int>(kind)].load(); }
void HouseStats::Reset() {
  for (auto& c : Counts()) c = 0;
}

}  // namespace ads::sdk
