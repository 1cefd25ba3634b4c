#pragma once
// Kept on the advertising object for the scene's sake; it has no behaviour.
#include "engine/object.hpp"

namespace ads {

class RewardedVideoCallBack : public eng::Component {};

}  // namespace ads
