#pragma once
// The advertising identifiers of this application, from assets/Settings/ads.json: ad-network
// application and unit identifiers per platform, the house SDK's published test units, and the
// mediation service's application key and units. The code carries none of them.
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace ads {

struct AdUnits {
  std::string banner;
  std::string interstitial;
  std::string rewarded;
  std::string rewardedInterstitial;
  std::string appOpen;
};

struct AdsSettings {
  bool testMode = false;
  std::string androidAppId;
  std::string iosAppId;
  AdUnits android;
  AdUnits ios;
  AdUnits web;  ///< the browser build's own: a page is neither an Android nor an iOS app
  AdUnits test;  ///< no app-open test unit: the app-open load always uses the configured one
  std::string mediationAppKey;
  std::string mediationRewardedUnit;
  std::string mediationInterstitialUnit;

  /// The units this build loads from: the browser's in the web build; elsewhere the Android
  /// ones, which the desktop plays with as the Android build does.
  const AdUnits& PlatformUnits() const;

  static AdsSettings FromJson(const nlohmann::json& doc);
  /// assets/Settings/ads.json, read once; empty settings (logged) if it is unreadable.
  static const AdsSettings& Get();
};

}  // namespace ads
