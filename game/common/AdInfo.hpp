#pragma once
// The ad command board: the game writes commands ("Show", "Load", "Hide"), the advertising
// controllers poll them every frame and write reports ("Yes", "Closed", "Show_Ok" ...). Whoever
// acts on a value clears it to "". Values are whole strings compared for equality.
#include <string>

struct AdInfo {
  static std::string IsAdInterstitial_Close;
  static std::string IsAdInterstitial;
  static std::string IsHandleAdLoaded;
  static std::string IsVideoLoaded;
  static std::string IsVideoShowed;
  static std::string BannerCmd;
  static std::string Rew_IsHandleAdLoaded;
  static std::string Rew_IsAdInterstitial_Close;
  static std::string Rew_IsAdInterstitial;
  static std::string Rew_IsAdInterstitial_Showed;

  /// Every field back to "" (tests, the simulator).
  static void ResetForNewRun();
};

/// The mediation controller's channel to the game.
struct MediationAdsInfo {
  static std::string MediationAds_Flow;  ///< starts as "nothing"
  static void ResetForNewRun();
};
