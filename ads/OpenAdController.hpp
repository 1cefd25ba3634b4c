#pragma once
// Shows the app-open ad when the app comes back to the foreground, with the banner hidden
// meanwhile and asked for again once the ad is over.
#include <string>

#include "ads/sdk/AdNetworkSdk.hpp"
#include "engine/object.hpp"

namespace ads {

class OpenAdController : public eng::Component {
 public:
  // Declared for the platform builds; the unit identifier in use comes from AdController.
  bool IsTestMode = false;
  std::string android_OpenAds, ios_OpenAds;
  bool IsNeedCkBanner = false;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnAppStateChanged(sdk::AppState state);

 private:
  int listener_ = 0;
  std::shared_ptr<sdk::AdNetworkSdk> sdk_;
};

}  // namespace ads
