#pragma once
// Our in-process mediation service: initialisation succeeds or fails by the settings, each ad
// object loads after its delay of game time, and every event arrives on the house worker thread.
#include <memory>

#include "ads/house/HouseRuntime.hpp"
#include "ads/sdk/MediationSdk.hpp"

namespace ads::sdk {

class HouseMediation : public MediationSdk, public std::enable_shared_from_this<HouseMediation> {
 public:
  /// The runtime stays with whoever made it (see HouseAdNetwork).
  explicit HouseMediation(std::weak_ptr<HouseRuntime> runtime);
  void Initialize(const std::string& appKey) override;
  std::shared_ptr<MediationRewardedAd> CreateRewardedAd(const std::string& unitId) override;
  std::shared_ptr<MediationInterstitialAd> CreateInterstitialAd(const std::string& unitId) override;

 private:
  std::weak_ptr<HouseRuntime> runtime_;
};

}  // namespace ads::sdk
