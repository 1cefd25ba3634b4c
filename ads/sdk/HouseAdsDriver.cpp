/*
 * Passes each frame's update on to the runtime's timers; the weak pointer makes it do nothing once
 * the runtime is gone.
 */
#include "ads/sdk/HouseAdsDriver.hpp"

#include "ads/sdk/HouseRuntime.hpp"
#include "engine/registry.hpp"

namespace ads::sdk {

void HouseAdsDriver::Update() {
  if (auto rt = runtime.lock()) rt->Tick();
}

ENG_COMPONENT(HouseAdsDriver);

}  // namespace ads::sdk
