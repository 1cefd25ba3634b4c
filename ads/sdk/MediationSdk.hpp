#pragma once
// The ad mediation service as its controller sees it: initialisation with an application key,
// and one rewarded and one interstitial ad object per unit. Events may arrive on any thread.
#include <memory>
#include <optional>
#include <string>

#include "ads/sdk/SdkEvent.hpp"

namespace ads::sdk {

struct MediationConfiguration {
  /// Whether the service's ad-quality checks are switched on for this application.
  bool adQualityEnabled = false;
};

struct MediationError {
  int code = 0;
  std::optional<std::string> message;
};

struct MediationReward {
  std::string label;
  int amount = 0;
};

class MediationAd {
 public:
  virtual ~MediationAd() = default;
  /// One load; the outcome arrives as `loaded` or `loadFailed`.
  virtual void Load() = 0;
  /// True when a loaded ad can be shown now.
  virtual bool IsReady() const = 0;
  /// No placement name. The outcome arrives as `displayed` and later `closed`, or as
  /// `displayFailed`.
  virtual void Show() = 0;
  SdkEvent<> loaded;
  SdkEvent<MediationError> loadFailed;
  SdkEvent<> displayed;
  SdkEvent<MediationError> displayFailed;
  SdkEvent<> clicked;
  SdkEvent<> closed;
  SdkEvent<> infoChanged;
};

class MediationRewardedAd : public MediationAd {
 public:
  /// Between `displayed` and `closed`, when the reward has been earned.
  SdkEvent<MediationReward> rewardEarned;
};

class MediationInterstitialAd : public MediationAd {};

class MediationSdk {
 public:
  virtual ~MediationSdk() = default;
  SdkEvent<MediationConfiguration> initialized;
  SdkEvent<MediationError> initializationFailed;
  /// The outcome arrives through `initialized` or `initializationFailed`.
  virtual void Initialize(const std::string& appKey) = 0;
  virtual std::shared_ptr<MediationRewardedAd> CreateRewardedAd(const std::string& unitId) = 0;
  virtual std::shared_ptr<MediationInterstitialAd> CreateInterstitialAd(
      const std::string& unitId) = 0;
};

}  // namespace ads::sdk
