/*
 * Maps a kind of ad to the pictures, title and flags its overlay is opened with, and tells test
 * units by their id. LookOf starts from common values and each case sets what differs.
 */
#include "ads/house/HouseLooks.hpp"

#include "game/common/LanguageMar.hpp"

namespace ads::sdk {

OverlayLook LookOf(HouseKind kind, bool testAd) {
  OverlayLook look;
  look.testAd = testAd;
  // Black at 78% opacity, kept by every kind but AppOpen.
  look.backdrop = {0, 0, 0, 0.78f};
  switch (kind) {
    case HouseKind::AppOpen:
      look.texture = "Textures/Ads/ad_app_open";
      look.cta = "Textures/Ads/ad_app_open_cta";
      look.title = LanguageMar::Word("Ad_AppOpen");
      look.backdrop = {0.03f, 0.22f, 0.24f, 1.0f};
      break;
    case HouseKind::Interstitial:
    case HouseKind::Banner:
      look.texture = "Textures/Ads/ad_interstitial";
      look.cta = "Textures/Ads/ad_interstitial_cta";
      look.title = LanguageMar::Word("Ad_Interstitial");
      break;
    // Same pictures as Interstitial; only the title word differs.
    case HouseKind::MediationInterstitial:
      look.texture = "Textures/Ads/ad_interstitial";
      look.cta = "Textures/Ads/ad_interstitial_cta";
      look.title = LanguageMar::Word("Ad_InterstitialPartner");
      break;
    case HouseKind::Rewarded:
      look.texture = "Textures/Ads/ad_rewarded";
      look.cta = "Textures/Ads/ad_rewarded_cta";
      look.title = LanguageMar::Word("Ad_Rewarded");
      look.rewarded = true;
      look.gems = true;
      break;
    case HouseKind::MediationRewarded:
      look.texture = "Textures/Ads/ad_rewarded";
      look.cta = "Textures/Ads/ad_rewarded_cta";
      look.title = LanguageMar::Word("Ad_RewardedPartner");
      look.rewarded = true;
      look.gems = true;
      break;
    // Rewarded as well, but gems keeps its default here.
    case HouseKind::RewardedInterstitial:
      look.texture = "Textures/Ads/ad_rewarded_interstitial";
      look.cta = "Textures/Ads/ad_rewarded_interstitial_cta";
      look.title = LanguageMar::Word("Ad_RewardedInterstitial");
      look.rewarded = true;
      break;
  }
  return look;
}

// Searching backwards from position 0 can match only at the start: "house-test-1" passes,
// "my-house-test" and an empty id do not.
bool IsTestUnit(const std::string& unitId) { return unitId.rfind("house-test", 0) == 0; }

}  // namespace ads::sdk
