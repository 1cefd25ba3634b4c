/*
 * Passes each frame's Update to the runtime, or does nothing once it's gone.
 */
#include "ads/house/HouseAdsDriver.hpp"

#include "ads/house/HouseRuntime.hpp"
#include "engine/registry.hpp"

namespace ads::sdk {

void HouseAdsDriver::Update() {
  if (auto rt = runtime.lock()) rt->Tick();
}

ENG_COMPONENT(HouseAdsDriver);

}  // namespace ads::sdk
