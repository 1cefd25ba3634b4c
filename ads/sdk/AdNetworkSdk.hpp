#pragma once
// The ad network as the controllers see it: banner, interstitial, rewarded video, rewarded
// interstitial and app-open formats, the application foreground / background event, and a way
// back to the main thread. An implementation may call every callback and event on any thread;
// the callers hand them to the main thread themselves.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/sdk/SdkEvent.hpp"

namespace ads::sdk {

struct AdError {
  int code = 0;
  std::string message;
};

/// Options of one ad request. The game asks with none.
struct AdRequest {};

struct AdReward {
  std::string type;
  double amount = 0;
};

/// Revenue of one impression, in millionths of the currency unit.
struct AdValue {
  int64_t value = 0;
  std::string currencyCode;
};

struct AdSize {
  int width = 0;
  int height = 0;
};

enum class AdPosition { Top, Bottom };

enum class AppState { Foreground, Background };
const char* AppStateName(AppState state);

/// Events of an ad that covers the whole screen. Subscribe before showing.
struct FullScreenEvents {
  SdkEvent<AdValue> paid;
  SdkEvent<> impression;
  SdkEvent<> clicked;
  SdkEvent<> opened;
  SdkEvent<> closed;
  SdkEvent<AdError> failedToOpen;
};

class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  /// True only for a loaded ad that has not been shown and not been destroyed.
  virtual bool CanShowAd() const = 0;
  virtual void Destroy() = 0;
  /// Where the ad came from, for the log; may be absent.
  virtual std::optional<std::string> ResponseInfo() const = 0;
  FullScreenEvents events;
};

class InterstitialAd : public FullScreenAd {
 public:
  virtual void Show() = 0;
};

class AppOpenAd : public FullScreenAd {
 public:
  virtual void Show() = 0;
};

/// Rewarded formats call `onReward` once the user has earned the reward.
class RewardedAd : public FullScreenAd {
 public:
  virtual void Show(std::function<void(const AdReward&)> onReward) = 0;
};

class RewardedInterstitialAd : public FullScreenAd {
 public:
  virtual void Show(std::function<void(const AdReward&)> onReward) = 0;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
  SdkEvent<> loaded;
  SdkEvent<AdError> loadFailed;
  SdkEvent<> opened;
  SdkEvent<> closed;
};

/// A load finishes once: with the ad, or with no ad and (usually) an error.
template <class Ad>
using LoadCallback = std::function<void(std::shared_ptr<Ad> ad, std::optional<AdError> error)>;

class AdNetworkSdk {
 public:
  virtual ~AdNetworkSdk() = default;
  virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
  /// `onComplete` is called once, when initialisation has finished.
  virtual void Initialize(std::function<void()> onComplete) = 0;
  /// Runs `action` later on the main thread, during a frame.
  virtual void RunOnMainThread(std::function<void()> action) = 0;
  /// As wide as the screen, for the current orientation.
  virtual AdSize FullWidthAnchoredAdaptiveSize() = 0;
  virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                                   AdPosition position) = 0;
  virtual void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                                LoadCallback<InterstitialAd> callback) = 0;
  virtual void LoadRewarded(const std::string& unitId, const AdRequest& request,
                            LoadCallback<RewardedAd> callback) = 0;
  virtual void LoadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                        LoadCallback<RewardedInterstitialAd> callback) = 0;
  virtual void LoadAppOpen(const std::string& unitId, const AdRequest& request,
                           LoadCallback<AppOpenAd> callback) = 0;
  /// The listener hears every change between foreground and background. Returns an id.
  virtual int AddAppStateListener(std::function<void(AppState)> listener) = 0;
  virtual void RemoveAppStateListener(int id) = 0;
};

}  // namespace ads::sdk
