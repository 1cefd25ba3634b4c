#pragma once
// One loaded house ad of a full-screen format. Shown on the main thread; its events are
// delivered on the house worker thread: opened, impression and paid when it comes on screen,
// the reward when a rewarded kind has run to the end, closed when it goes away, or
// failed-to-open instead of all of these.
#include <atomic>
#include <memory>
#include <string>

#include "ads/sdk/AdNetworkSdk.hpp"
#include "ads/house/HouseFullScreen.hpp"
#include "ads/house/HouseRuntime.hpp"

namespace ads::sdk {

template <class Base>
class HouseFullScreenAd : public Base, public std::enable_shared_from_this<HouseFullScreenAd<Base>> {
 public:
  HouseFullScreenAd(std::weak_ptr<HouseRuntime> runtime, HouseUnit unit)
      : runtime_(std::move(runtime)), unit_(std::move(unit)) {}

  bool CanShowAd() const override { return !shown_ && !destroyed_; }
  void Destroy() override { destroyed_ = true; }
  std::optional<std::string> ResponseInfo() const override {
    return "house-ads unit " + unit_.id;
  }

 protected:
  /// `onReward` is empty for the kinds without one.
  void Present(std::function<void(const AdReward&)> onReward);

 private:
  std::weak_ptr<HouseRuntime> runtime_;
  HouseUnit unit_;
  std::atomic<bool> shown_{false};
  std::atomic<bool> destroyed_{false};
};

class HouseInterstitial : public HouseFullScreenAd<InterstitialAd> {
 public:
  using HouseFullScreenAd::HouseFullScreenAd;
  void Show() override { Present(nullptr); }
};

class HouseAppOpen : public HouseFullScreenAd<AppOpenAd> {
 public:
  using HouseFullScreenAd::HouseFullScreenAd;
  void Show() override { Present(nullptr); }
};

class HouseRewarded : public HouseFullScreenAd<RewardedAd> {
 public:
  using HouseFullScreenAd::HouseFullScreenAd;
  void Show(std::function<void(const AdReward&)> onReward) override { Present(std::move(onReward)); }
};

class HouseRewardedInterstitial : public HouseFullScreenAd<RewardedInterstitialAd> {
 public:
  using HouseFullScreenAd::HouseFullScreenAd;
  void Show(std::function<void(const AdReward&)> onReward) override { Present(std::move(onReward)); }
};

}  // namespace ads::sdk
