#pragma once
// The board's two statics owned by the mediation start-up, and the safe ways to read them.
// MyMediationAds is nullptr while no mediation controller exists; then nothing is loaded and
// the show calls do nothing.
#include <string>

#include "game/common/MediationAdsContract.hpp"

struct Ads {
  static MediationAdsContract* MyMediationAds;
  /// "Coins" once any free-coins button has been pressed; never cleared.
  static std::string Ads_mode;

  static bool MediationInterstitialLoaded() {
    return MyMediationAds && MyMediationAds->_isInterstitialAdLoaded;
  }
  static bool MediationRewardedLoaded() {
    return MyMediationAds && MyMediationAds->_isRewardedAdLoaded;
  }
  static void ShowMediationInterstitial() {
    if (MyMediationAds) MyMediationAds->ShowAd();
  }
  static void ShowMediationRewarded() {
    if (MyMediationAds) MyMediationAds->ShowRewardedAd();
  }
};
