#pragma once
// How our house-ad SDKs behave: per format, how long a load takes (seconds of game time), how
// often it fills, how often it fails outright, how often a display fails, and how long the ad
// runs on screen. Read from assets/Settings/ads.json ("house"), with the profile of the
// command line's --ads on|off|flaky laid over it ("modes").
#include <array>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace ads::sdk {

enum class HouseKind {
  Banner,
  Interstitial,
  Rewarded,
  RewardedInterstitial,
  AppOpen,
  MediationInterstitial,
  MediationRewarded,
};
constexpr int kHouseKinds = 7;
/// The settings key of a kind ("app_open" ...).
const char* HouseKindKey(HouseKind kind);

// Defaults and ranges of every number here: the settings tables in HouseSettings.cpp.
struct HouseFormat {
  HouseFormat();  ///< the defaults
  HouseFormat(float delay_, float fill_, float failure_, float displayFailure_, float duration_)
      : delay(delay_), fill(fill_), failure(failure_), displayFailure(displayFailure_),
        duration(duration_) {}
  float delay;           ///< seconds from load request to outcome
  float fill;            ///< chance that a load that did not fail brings an ad
  float failure;         ///< chance that a load fails with an internal error
  float displayFailure;  ///< chance that showing fails to open
  float duration;        ///< seconds on screen before the close button appears
};

struct HouseSettings {
  HouseSettings();  ///< the defaults
  unsigned seed;
  float initDelay;
  float mediationInitFailure;
  std::array<HouseFormat, kHouseKinds> formats;

  const HouseFormat& Of(HouseKind kind) const { return formats[static_cast<int>(kind)]; }
  HouseFormat& Of(HouseKind kind) { return formats[static_cast<int>(kind)]; }

  /// The whole ads.json document, with the named mode ("" for none) applied. A number that is
  /// out of its range (or no number) is one warning and its default.
  static HouseSettings FromJson(const nlohmann::json& doc, const std::string& mode);
  /// assets/Settings/ads.json with the run's mode and seed; defaults (logged) if it is
  /// unreadable.
  static HouseSettings Load();
};

/// What the command line asks of the house SDKs in this run.
struct HouseRunOptions {
  std::string mode;   ///< --ads: "on", "off", "flaky", or "" for the settings as written
  unsigned seed = 0;  ///< --seed: rolled into the dice with the settings' seed; 0 for none
};
/// Set before the SDKs are first used (main does it).
void SetHouseRunOptions(HouseRunOptions options);
HouseRunOptions HouseRun();

}  // namespace ads::sdk
