#include "ads/Ads.hpp"

#include "ads/AdsSettings.hpp"
#include "ads/MediationAds.hpp"
#include "engine/registry.hpp"
#include "game/common/Ads.hpp"

namespace ads {

// In Awake rather than Start: the loading screen may read the handle in its own Start.
void Ads::Awake() {
  const AdsSettings& s = AdsSettings::Get();
  mediation_ = gameObject().AddComponent<MediationAds>(
      s.mediationAppKey, s.mediationRewardedUnit, s.mediationInterstitialUnit);
  ::Ads::MyMediationAds = mediation_;
}

// The controller lives for the whole run; this only keeps a wiped world (tests) from leaving a
// dangling handle on the board.
void Ads::OnDestroy() {
  if (::Ads::MyMediationAds == mediation_) ::Ads::MyMediationAds = nullptr;
}

ENG_COMPONENT(Ads);

}  // namespace ads
