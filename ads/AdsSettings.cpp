/*
 * Reads the advertising identifiers from JSON into plain strings, tolerating gaps. Get loads the
 * file on first use and passes the document to FromJson, which walks it through Child and Text. A
 * missing or mistyped entry becomes an empty string instead of an exception.
 */
#include "ads/AdsSettings.hpp"

#include <nlohmann/json.hpp>

#include "engine/json.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"

namespace ads {
namespace {

using json = nlohmann::json;

std::string Text(const json& j, const char* key) {
  if (!j.is_object()) return "";
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : "";
}

// Returns a reference, so the fallback has to be static. It is a null value, which lets lookups be
// chained: a child of a missing child is again null.
const json& Child(const json& j, const char* key) {
  static const json none;
  if (!j.is_object()) return none;
  auto it = j.find(key);
  return it != j.end() ? *it : none;
}

// Positional: the order must match the declaration of AdUnits.
AdUnits Units(const json& j) {
  return {Text(j, "banner"), Text(j, "interstitial"), Text(j, "rewarded"),
          Text(j, "rewarded_interstitial"), Text(j, "app_open")};
}

}  // namespace

AdsSettings AdsSettings::FromJson(const json& doc) {
  AdsSettings s;
  // Only a JSON boolean counts; "true" in quotes or 1 leaves test mode off.
  if (auto it = doc.find("test_mode"); doc.is_object() && it != doc.end() && it->is_boolean())
    s.testMode = it->get<bool>();
  const json& net = Child(doc, "ad_network");
  s.androidAppId = Text(net, "android_app_id");
  s.iosAppId = Text(net, "ios_app_id");
  s.android = Units(Child(net, "android"));
  s.ios = Units(Child(net, "ios"));
  s.web = Units(Child(net, "web"));
  s.test = Units(Child(net, "test_units"));
  const json& med = Child(doc, "mediation");
  s.mediationAppKey = Text(med, "android_app_key");
  s.mediationRewardedUnit = Text(med, "rewarded_unit");
  s.mediationInterstitialUnit = Text(med, "interstitial_unit");
  return s;
}

const AdUnits& AdsSettings::PlatformUnits() const {
#ifdef __EMSCRIPTEN__
  return web;
#else
  return android;
#endif
}

const AdsSettings& AdsSettings::Get() {
  static const AdsSettings settings = [] {
    auto text = eng::Resources::ReadFile("Settings/ads", ".json");
    json doc = text ? eng::ParseJson(*text).value : json();
    if (!doc.is_object()) {
      eng::LogError("ADS: Settings/ads.json missing or broken; no ad identifiers");
      return AdsSettings{};
    }
    return FromJson(doc);
  }();
  return settings;
}

}  // namespace ads
