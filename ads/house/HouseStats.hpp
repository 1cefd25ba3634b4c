#pragma once
// How many house ads of each kind have been put on screen in this run (the autoplay summary
// reports them). Counted on the main thread when an ad opens; readable from any thread.
#include <atomic>

#include "ads/house/HouseSettings.hpp"

namespace ads::sdk {

struct HouseStats {
  static void CountShown(HouseKind kind);
  /// Times of each kind shown so far; for the banner, the times it came on screen.
  static int Shown(HouseKind kind);
  static void Reset();
};

}  // namespace ads::sdk
