#pragma once
// What a full-screen house ad does whichever of our SDKs serves it, written once: the load
// (its format's delay of game time, then the dice for failure and fill, then the creative
// decoded) and the show (the dice for a display failure, the count, the overlay). Each SDK
// only puts the outcomes into its own error codes and events.
#include <functional>
#include <string>

#include "ads/house/HouseRuntime.hpp"

namespace ads::sdk {

/// One full-screen unit as the house serves it.
struct HouseUnit {
  HouseKind kind;
  std::string id;
  /// A test unit always fills (when its format fills at all) and never fails; its ad is
  /// marked "TEST AD". Only the ad network has test units.
  bool test = false;
  /// The ad network refuses a request without a unit; the mediation service does not ask.
  bool needsId = false;
};

enum class HouseLoad { Loaded, NoUnit, Failed, NoFill };

/// Main thread. `done` runs on the main thread once the load is decided.
void LoadFullScreen(HouseRuntime& runtime, const HouseUnit& unit,
                    std::function<void(HouseLoad)> done);

/// Main thread: puts a loaded ad on screen, or returns false when the dice say it could not be
/// displayed. `completed` (the countdown ran out; may be empty) and `closed` are delivered on the worker
/// thread, as the SDKs' events are.
bool ShowFullScreen(HouseRuntime& runtime, const HouseUnit& unit, std::function<void()> completed,
                    std::function<void()> closed);

}  // namespace ads::sdk
