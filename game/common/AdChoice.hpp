#pragma once
// Which source serves an interstitial or a rewarded video after a play or a free-coins press,
// in the lobby or at a machine. Each screen object keeps its own alternation switch, one for
// both kinds.
#include <cstdint>

namespace ad_choice {

/// Asks for an interstitial; false when neither source has one ready.
bool ShowInterstitial(int32_t& adsMode);
/// Asks for a rewarded video; false when neither source has one ready.
bool ShowRewarded(int32_t& adsMode);

}  // namespace ad_choice
