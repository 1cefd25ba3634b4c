/*
 * Registers the component with the engine, exposing no fields or methods.
 */
#include "ads/RewardedVideoCallBack.hpp"

#include "engine/registry.hpp"

namespace ads {
ENG_COMPONENT(RewardedVideoCallBack);
}  // namespace ads
