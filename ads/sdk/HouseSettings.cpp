/*
 * Builds the house ads' settings in layers: built-in defaults, then the file's "house" block, then
 * the block of the run's mode. Each layer changes only the keys it names. The run options sit
 * behind a mutex and are copied in and out, so they must be set before Load to have an effect on
 * it.
 */
#include "ads/sdk/HouseSettings.hpp"

#include <mutex>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/json.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"

namespace ads::sdk {
namespace {

using json = nlohmann::json;

std::mutex& RunMutex() {
  static std::mutex m;
  return m;
}
HouseRunOptions& RunValue() {
  static HouseRunOptions options;
  return options;
}

// The settings' seed stays part of it, so a designer who changes it still gets other dice.
unsigned MixedSeed(unsigned settingsSeed, unsigned runSeed) {
  // The same pair gives the same result, so a run with a given seed can be repeated.
  std::seed_seq seq{settingsSeed, runSeed};
  unsigned out = 0;
  seq.generate(&out, &out + 1);
  return out;
}

// A missing key or a value that is not a number keeps the fallback, which is how a later layer
// leaves earlier values alone.
float Number(const json& j, const char* key, float fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

void ApplyFormat(HouseFormat& f, const json& j) {
  if (!j.is_object()) return;
  f.delay = Number(j, "delay", f.delay);
  f.fill = Number(j, "fill", f.fill);
  f.failure = Number(j, "failure", f.failure);
  f.displayFailure = Number(j, "display_failure", f.displayFailure);
  f.duration = Number(j, "duration", f.duration);
}

void ApplyBlock(HouseSettings& s, const json& j) {
  if (!j.is_object()) return;
  // A negative or fractional seed is ignored and the earlier one stays.
  if (auto it = j.find("seed"); it != j.end() && it->is_number_unsigned())
    s.seed = it->get<unsigned>();
  s.initDelay = Number(j, "init_delay", s.initDelay);
  s.mediationInitFailure = Number(j, "mediation_init_failure", s.mediationInitFailure);
  // The common block goes first so that a named format can override it: with fill 0.5 here and 1
  // under "banner", the banner gets 1 and the other kinds 0.5.
  if (auto all = j.find("all_formats"); all != j.end())
    for (HouseFormat& f : s.formats) ApplyFormat(f, *all);
  if (auto fm = j.find("formats"); fm != j.end() && fm->is_object())
    for (int k = 0; k < kHouseKinds; ++k)
      if (auto it = fm->find(HouseKindKey(static_cast<HouseKind>(k))); it != fm->end())
        ApplyFormat(s.formats[k], *it);
}

}  // namespace

const char* HouseKindKey(HouseKind kind) {
  switch (kind) {
    case HouseKind::Banner: return "banner";
    case HouseKind::Interstitial: return "interstitial";
    case HouseKind::Rewarded: return "rewarded";
    case HouseKind::RewardedInterstitial: return "rewarded_interstitial";
    case HouseKind::AppOpen: return "app_open";
    case HouseKind::MediationInterstitial: return "mediation_interstitial";
    case HouseKind::MediationRewarded: return "mediation_rewarded";
  }
  return "?";
}

HouseSettings HouseSettings::FromJson(const json& doc, const std::string& mode) {
  HouseSettings s;
  if (!doc.is_object()) return s;
  if (auto house = doc.find("house"); house != doc.end()) ApplyBlock(s, *house);
  if (mode.empty()) return s;
  auto modes = doc.find("modes");
  // Also true when "modes" is not an object, as contains then returns false.
  if (modes == doc.end() || !modes->contains(mode)) {
    eng::LogWarning("ADS: no ads mode '" + mode + "' in the settings; using them as written");
    return s;
  }
  ApplyBlock(s, (*modes)[mode]);
  return s;
}

HouseSettings HouseSettings::Load() {
  auto text = eng::Resources::ReadFile("Settings/ads", ".json");
  json doc = text ? eng::ParseJson(*text).value : json();
  if (!doc.is_object()) {
    eng::LogWarning("ADS: Settings/ads.json missing or broken; house ads use their defaults");
    doc = json::object();
  }
  HouseRunOptions run = HouseRun();
  HouseSettings s = FromJson(doc, run.mode);
  // A run seed of 0 means none was given, and the settings' seed is used unmixed.
  if (run.seed != 0) s.seed = MixedSeed(s.seed, run.seed);
  return s;
}

void SetHouseRunOptions(HouseRunOptions options) {
  std::lock_guard lock(RunMutex());
  RunValue() = std::move(options);
}

HouseRunOptions HouseRun() {
  std::lock_guard lock(RunMutex());
  return RunValue();
}

}  // namespace ads::sdk
