#pragma once
// Our in-process ad network: loads finish after their delay of game time, fill or fail by the
// settings' chances, and every callback and event arrives on the house worker thread.
#include <memory>

#include "ads/sdk/AdNetworkSdk.hpp"
#include "ads/house/HouseRuntime.hpp"

namespace ads::sdk {

class HouseAdNetwork : public AdNetworkSdk, public std::enable_shared_from_this<HouseAdNetwork> {
 public:
  /// The runtime stays with whoever made it (the provider): a callback finishing on the worker
  /// thread must never be the last owner of the worker.
  explicit HouseAdNetwork(std::weak_ptr<HouseRuntime> runtime);
  void SetiOSAppPauseOnBackground(bool pause) override;
  void Initialize(std::function<void()> onComplete) override;
  void RunOnMainThread(std::function<void()> action) override;
  AdSize FullWidthAnchoredAdaptiveSize() override;
  std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                           AdPosition position) override;
  void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                        LoadCallback<InterstitialAd> callback) override;
  void LoadRewarded(const std::string& unitId, const AdRequest& request,
                    LoadCallback<RewardedAd> callback) override;
  void LoadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                LoadCallback<RewardedInterstitialAd> callback) override;
  void LoadAppOpen(const std::string& unitId, const AdRequest& request,
                   LoadCallback<AppOpenAd> callback) override;
  int AddAppStateListener(std::function<void(AppState)> listener) override;
  void RemoveAppStateListener(int id) override;

 private:
  template <class Concrete, class Ad>
  void Load(HouseKind kind, const std::string& unitId, LoadCallback<Ad> callback);

  std::weak_ptr<HouseRuntime> runtime_;
};

}  // namespace ads::sdk
