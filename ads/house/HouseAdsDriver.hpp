#pragma once
// Ticks the house SDKs' game-time timers once per frame.
#include <memory>

#include "engine/object.hpp"

namespace ads::sdk {

class HouseRuntime;

class HouseAdsDriver : public eng::Component {
 public:
  std::weak_ptr<HouseRuntime> runtime;
  void Update() override;
};

}  // namespace ads::sdk
