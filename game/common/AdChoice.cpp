/*
 * Picks between the mediation controller and the network for one advertisement and starts it. The
 * two public calls differ only in the readiness they test and the command they pass to Choose, and
 * the caller's switch carries the turn from one call to the next.
 */
#include "game/common/AdChoice.hpp"

#include "game/common/AdInfo.hpp"
#include "game/common/Ads.hpp"
#include "game/common/States.hpp"

namespace ad_choice {
namespace {

// When both are ready the sources take turns; otherwise whichever is ready serves.
bool Choose(bool mediation, bool network, int32_t& adsMode, void (*showMediation)(),
            std::string& networkCmd) {
  if (mediation && network) {
    // The switch names who served last: 0 sends this turn to mediation and sets 1, anything else
    // sends it to the network and sets 0. A source serving alone leaves it untouched.
    if (adsMode != 0) {
      networkCmd = "Show";
      adsMode = 0;
    } else {
      showMediation();
      adsMode = 1;
    }
    return true;
  }
  if (mediation) {
    showMediation();
    return true;
  }
  if (network) {
    networkCmd = "Show";
    return true;
  }
  return false;
}

}  // namespace

bool ShowInterstitial(int32_t& adsMode) {
  return Choose(Ads::MediationInterstitialLoaded(), AdInfo::IsAdInterstitial == board::kYes, adsMode,
                &Ads::ShowMediationInterstitial, AdInfo::IsAdInterstitial);
}

bool ShowRewarded(int32_t& adsMode) {
  return Choose(Ads::MediationRewardedLoaded(), AdInfo::IsVideoLoaded == board::kYes, adsMode,
                &Ads::ShowMediationRewarded, AdInfo::IsVideoLoaded);
}

}  // namespace ad_choice
