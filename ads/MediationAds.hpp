#pragma once
// The mediation side of our rewarded videos and interstitials: keeps one of each loading and
// loaded, shows them when the game asks through Ads::MyMediationAds, and reports the outcome in
// MediationAdsInfo::MediationAds_Flow and the two loaded flags.
#include <memory>
#include <string>

#include "ads/sdk/MediationSdk.hpp"
#include "engine/object.hpp"
#include "engine/routine.hpp"
#include "game/common/MediationAdsContract.hpp"

namespace ads {

class MediationAds : public eng::Component, public MediationAdsContract {
 public:
  std::string Android_AppKey;
  std::string RewardedAdUnitId;
  std::string InterstitialAdUnitId;

  MediationAds() = default;
  MediationAds(std::string appKey, std::string rewardedUnit, std::string interstitialUnit);

  void Start() override;
  void ShowAd() override;
  void ShowRewardedAd() override;
  bool IsReady() const { return _isRewardedAdLoaded; }
  bool IsReadyShow() const { return _isInterstitialAdLoaded; }
  void LoadInterstitialAd();

  /// Tests: the ad objects made at start.
  const std::shared_ptr<sdk::MediationRewardedAd>& rewardedAd() const { return rewardedAd_; }
  const std::shared_ptr<sdk::MediationInterstitialAd>& interstitialAd() const {
    return interstitialAd_;
  }

 private:
  void CreateRewardedAd(const std::string& unitId);
  void CreateInterstitialAd();
  eng::Routine RetryRewardedLoad(float delaySeconds);

  void SdkInitializationCompletedEvent(const sdk::MediationConfiguration& config);
  void SdkInitializationFailedEvent(const sdk::MediationError& error);
  void RewardedOnAdLoadedEvent();
  void RewardedOnAdLoadFailedEvent(const sdk::MediationError& error);
  void RewardedOnAdDisplayedEvent();
  void RewardedOnAdDisplayFailedEvent(const sdk::MediationError& error);
  void RewardedOnAdRewardedEvent();
  void RewardedOnAdClosedEvent();
  void RewardedOnAdClickedEvent();
  void RewardedOnAdInfoChangedEvent();
  void InterstitialOnAdLoadedEvent();
  void InterstitialOnAdLoadFailedEvent(const sdk::MediationError& error);
  void InterstitialOnAdDisplayedEvent();
  void InterstitialOnAdDisplayFailedEvent(const sdk::MediationError& error);
  void InterstitialOnAdClosedEvent();
  void InterstitialOnAdClickedEvent() {}
  void InterstitialOnAdInfoChangedEvent() {}

  std::shared_ptr<sdk::MediationSdk> sdk_;
  std::shared_ptr<sdk::MediationRewardedAd> rewardedAd_;
  std::shared_ptr<sdk::MediationInterstitialAd> interstitialAd_;
};

}  // namespace ads
