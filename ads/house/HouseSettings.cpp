/*
 * Turns the settings document into checked numbers for the house ads. Load reads the file,
 * FromJson starts from the defaults and applies the "house" block and then the chosen mode's, and
 * the run's seed is mixed in last. Two tables hold the key, default and range of each number; the
 * constructors take their defaults from the same rows that Checked tests values against. The run
 * options are shared state behind a mutex and must be set before Load to count.
 */
#include "ads/house/HouseSettings.hpp"

#include <cmath>
#include <iomanip>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/json.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"

namespace ads::sdk {
namespace {

using json = nlohmann::json;

// Local statics are built on first use, so the options work whatever order the globals of other
// files start in.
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
  // The same two seeds always give the same result, so a run can be repeated.
  std::seed_seq seq{settingsSeed, runSeed};
  unsigned out = 0;
  seq.generate(&out, &out + 1);
  return out;
}

constexpr const char* kSource = "Settings/ads.json";

// One number of the settings: its key, default, range, and where it goes. A value out of the
// range, or not a number, is one warning and the default: so a shown ad can always be closed
// (its countdown is at most half a minute, within the 31 s the loading screen gives an ad),
// and every load and start-up delay ends within a minute.
template <class Owner>
struct NumberSetting {
  const char* key;
  double fallback, min, max;
  bool whole;  // a whole number
  // A plain function pointer, which the tables' lambdas fit because they capture nothing.
  void (*set)(Owner&, double);
};

const NumberSetting<HouseSettings> kRunNumbers[] = {
    {"seed", 1, 0, 4294967295.0, true, [](HouseSettings& s, double v) { s.seed = static_cast<unsigned>(v); }},
    {"init_delay", 0.5, 0, 60, false, [](HouseSettings& s, double v) { s.initDelay = static_cast<float>(v); }},
    {"mediation_init_failure", 0, 0, 1, false,
     [](HouseSettings& s, double v) { s.mediationInitFailure = static_cast<float>(v); }},
};

const NumberSetting<HouseFormat> kFormatNumbers[] = {
    {"delay", 1, 0, 60, false, [](HouseFormat& f, double v) { f.delay = static_cast<float>(v); }},
    {"fill", 1, 0, 1, false, [](HouseFormat& f, double v) { f.fill = static_cast<float>(v); }},
    {"failure", 0, 0, 1, false, [](HouseFormat& f, double v) { f.failure = static_cast<float>(v); }},
    {"display_failure", 0, 0, 1, false,
     [](HouseFormat& f, double v) { f.displayFailure = static_cast<float>(v); }},
    {"duration", 5, 0, 30, false, [](HouseFormat& f, double v) { f.duration = static_cast<float>(v); }},
};

std::string Figure(double v) {
  std::ostringstream out;
  // The default six digits would print the seed's limit as 4.29497e+09; twelve give 4294967295.
  out << std::setprecision(12) << v;
  return out.str();
}

// The numbers of `j` that `rows` name, each checked: what to set, in table order.
template <class Owner, size_t N>
std::vector<std::pair<const NumberSetting<Owner>*, double>> Checked(
    const json& j, const NumberSetting<Owner> (&rows)[N], const std::string& where,
    eng::WarningRun& warnings) {
  std::vector<std::pair<const NumberSetting<Owner>*, double>> out;
  for (const NumberSetting<Owner>& row : rows) {
    auto it = j.find(row.key);
    // A missing key is left out and keeps what an earlier block set; a bad one is returned as the
    // default and overwrites it.
    if (it == j.end()) continue;
    // A value that is no number becomes one below the minimum, so the range test rejects it: a
    // delay of "fast" gives -1, and the default 1 is used.
    double v = it->is_number() ? it->template get<double>() : row.min - 1;
    bool ok = v >= row.min && v <= row.max && (!row.whole || v == std::floor(v));
    if (!ok)
      warnings.Warn(std::string("ADS: ") + kSource + ": '" + where + row.key + "' is " + eng::JsonExcerpt(*it) +
                    ", not a" + (row.whole ? " whole" : "") + " number from " + Figure(row.min) +
                    " to " + Figure(row.max) + "; using " + Figure(row.fallback));
    out.emplace_back(&row, ok ? v : row.fallback);
  }
  return out;
}

template <class Owner, class Row>
void Set(Owner& o, const std::vector<std::pair<const Row*, double>>& values) {
  for (const auto& [row, v] : values) row->set(o, v);
}

void ApplyBlock(HouseSettings& s, const json& j, const std::string& where, eng::WarningRun& warnings) {
  if (!j.is_object()) return;
  Set(s, Checked(j, kRunNumbers, where, warnings));
  if (auto all = j.find("all_formats"); all != j.end() && all->is_object()) {
    // Checked once for all the formats, so a bad number warns once and not seven times.
    auto values = Checked(*all, kFormatNumbers, where + "all_formats.", warnings);
    for (HouseFormat& f : s.formats) Set(f, values);
  }
  // Comes after all_formats, so the single format wins: with only a delay of 2 there and 0 under
  // formats.banner, the banner gets 0 and the rest 2. Keys that name no kind are ignored without a
  // warning.
  if (auto fm = j.find("formats"); fm != j.end() && fm->is_object())
    for (int k = 0; k < kHouseKinds; ++k) {
      const char* key = HouseKindKey(static_cast<HouseKind>(k));
      if (auto it = fm->find(key); it != fm->end() && it->is_object())
        Set(s.formats[k], Checked(*it, kFormatNumbers, where + "formats." + key + ".", warnings));
    }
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

HouseFormat::HouseFormat() {
  for (const auto& row : kFormatNumbers) row.set(*this, row.fallback);
}

// The formats fill in their own defaults through HouseFormat's constructor.
HouseSettings::HouseSettings() {
  for (const auto& row : kRunNumbers) row.set(*this, row.fallback);
}

HouseSettings HouseSettings::FromJson(const json& doc, const std::string& mode) {
  HouseSettings s;
  if (!doc.is_object()) return s;
  eng::WarningRun warnings(std::string("ADS: ") + kSource);
  if (auto house = doc.find("house"); house != doc.end()) ApplyBlock(s, *house, "house.", warnings);
  if (mode.empty()) return s;
  auto modes = doc.find("modes");
  // contains is also false when modes is no object, so that case ends here too.
  if (modes == doc.end() || !modes->contains(mode)) {
    eng::LogWarning(std::string("ADS: ") + kSource + " has no ads mode '" + eng::EscapeForLog(mode) +
                    "'; using the settings as written");
    return s;
  }
  // The const operator[] needs an existing key, which the check above ensures.
  ApplyBlock(s, (*modes)[mode], "modes." + mode + ".", warnings);
  return s;
}

HouseSettings HouseSettings::Load() {
  eng::FileRead file = eng::Resources::ReadFile("Settings/ads", ".json", eng::FileKind::Settings);
  // Without bytes this is null, which the object test below catches.
  json doc = file.bytes ? eng::ParseJson(*file.bytes).value : json();
  if (!file.problem.empty()) {
    eng::LogWarning("ADS: " + file.problem + "; house ads use their defaults");
    doc = json::object();
  } else if (!doc.is_object()) {
    eng::LogWarning("ADS: Settings/ads.json missing or broken; house ads use their defaults");
    doc = json::object();
  }
  HouseRunOptions run = HouseRun();
  HouseSettings s = FromJson(doc, run.mode);
  // Done after FromJson, so a seed set by the mode goes into the mix.
  if (run.seed != 0) s.seed = MixedSeed(s.seed, run.seed);
  return s;
}

void SetHouseRunOptions(HouseRunOptions options) {
  std::lock_guard lock(RunMutex());
  RunValue() = std::move(options);
}

HouseRunOptions HouseRun() {
  // The copy is made under the lock, so callers can use it without holding the mutex.
  std::lock_guard lock(RunMutex());
  return RunValue();
}

}  // namespace ads::sdk
