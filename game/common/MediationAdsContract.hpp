#pragma once
// What the game needs of the mediation controller. The game calls it directly through
// Ads::MyMediationAds; its end reports still arrive on the board (MediationAdsInfo).

class MediationAdsContract {
 public:
  virtual ~MediationAdsContract() = default;
  /// True from a finished interstitial load until it is shown or a load fails.
  bool _isInterstitialAdLoaded = false;
  /// True from a finished rewarded-video load until it is shown or a load fails.
  bool _isRewardedAdLoaded = false;
  /// Shows the loaded interstitial if the SDK says it is ready; otherwise does nothing. The end
  /// is reported as "Interstitial_ShowOk" or "Interstitial_ShowError".
  virtual void ShowAd() = 0;
  /// Shows the loaded rewarded video if ready; otherwise only logs. A reward is reported once
  /// as "Rewarded_ShowOk".
  virtual void ShowRewardedAd() = 0;
};
