#pragma once
// The app-open ad: one held at a time, shown at start (by the loading screen) and on return to
// the foreground (by OpenAdController), reloaded after every show, and never shown once it is
// 4 hours old. Its progress is published as NowShowStep:
//   0 nothing asked yet, 1 show started, 2 on screen, 3 closed, 4 failed to open,
//   99 nothing fresh to show, 999 the load failed.
// Readers take any value above 2 as the end of the app-open ad.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/sdk/AdNetworkSdk.hpp"

namespace ads {

class AppOpenAdManager {
 public:
  static AppOpenAdManager& Instance();

  std::string AD_UNIT_ID;
  int NowShowStep = 0;

  /// An ad is held and it finished loading less than 4 hours ago.
  bool IsAdAvailable() const;
  int IsShowIngAd() const { return NowShowStep; }
  void LoadAd(const std::string& unitId);
  void ShowAdIfAvailable();

  /// Seconds since 1970 UTC; tests turn the clock.
  std::function<int64_t()> utcNow;
  /// Forgets the held ad and every callback still on its way (tests).
  static void ResetForNewRun();
  const std::shared_ptr<sdk::AppOpenAd>& heldAd() const { return appOpenAd_; }

 private:
  AppOpenAdManager();
  void RegisterEventHandlers(const std::shared_ptr<sdk::AppOpenAd>& ad);
  void OnLoaded(const std::shared_ptr<sdk::AppOpenAd>& ad, std::optional<sdk::AdError> error);
  template <class... Args, class F>
  std::function<void(Args...)> OnMain(F fn);

  std::shared_ptr<sdk::AppOpenAd> appOpenAd_;
  int64_t loadTime_ = 0;
  unsigned generation_ = 0;
};

}  // namespace ads
