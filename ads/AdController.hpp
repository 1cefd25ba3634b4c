#pragma once
// Drives the ad network's banner, interstitial, rewarded video and rewarded interstitial. The
// game never calls it: every frame it polls the ad command board for commands and answers there
// with status values. It also starts the first app-open load once the SDK is up.
#include <memory>
#include <string>

#include "ads/sdk/AdNetworkSdk.hpp"
#include "engine/object.hpp"

namespace ads {

class AdController : public eng::Component {
 public:
  static AdController* instance;

  // Settings: from the template where it sets them, otherwise from Settings/ads.json.
  bool IsTestMode = false;
  std::string Android_ID, Ios_ID;
  std::string androidInterstitial, iosInterstitial;
  std::string androidBanner, iosBanner;
  std::string androidRewardedVideo, iosRewardedVideo;
  std::string android_OpenAds, ios_OpenAds;
  std::string Rew_androidInterstitial, Rew_iosInterstitial;

  std::shared_ptr<sdk::InterstitialAd> interstitialAd;
  std::shared_ptr<sdk::RewardedAd> rewardedAd;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void RequestBanner();
  void ShowBanner();
  void HideBanner();
  void DestoryBanner();
  void RequestInterstitial();
  bool ShowInterstitial();
  void CheckInterstitialLoaded();
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void RequestRewardedAd();
  void CheckRewardBasedVideo();
  void ShowRewardBasedVideo();
  void ShowRewardedInterstitialAd();
  void HandleAdLoaded();
  void HandleAdFailedToLoad();
  void HandleAdOpened();
  void HandleAdClosed();

  // Read by tests.
  const std::shared_ptr<sdk::BannerView>& banner() const { return bannerView_; }
  const std::shared_ptr<sdk::RewardedInterstitialAd>& rewardedInterstitial() const {
    return rewardedInterstitialAd_;
  }

 private:
  void Request_Rewarded_Interstitial();
  sdk::AdRequest CreateAdRequest() const { return {}; }
  void HandleInitCompleteAction(const std::weak_ptr<sdk::AdNetworkSdk>& weakSdk,
                                const eng::ObjectRef& self);
  void OnInitialized();
  void HandleAdFailedToPresent();
  void HandleAdDidOpened();
  void HandleAdDidClosed();
  void HandlePaidEvent();
  void userEarnedRewardCallback(const sdk::AdReward& reward);
  std::string UnitFor(const std::string& configured, const std::string& testUnit) const;
  void OnInterstitialLoaded(const std::shared_ptr<sdk::InterstitialAd>& ad,
                            std::optional<sdk::AdError> error);
  void OnRewardedLoaded(const std::shared_ptr<sdk::RewardedAd>& ad,
                        std::optional<sdk::AdError> error);
  void OnRewardedInterstitialLoaded(const std::shared_ptr<sdk::RewardedInterstitialAd>& ad,
                                    const std::optional<sdk::AdError>& error);
  void PollBannerCommand();

  std::shared_ptr<sdk::AdNetworkSdk> sdk_;
  std::shared_ptr<sdk::BannerView> bannerView_;
  std::shared_ptr<sdk::RewardedInterstitialAd> rewardedInterstitialAd_;
  std::string testBanner_, testInterstitial_, testRewarded_, testRewardedInterstitial_;
};

}  // namespace ads
