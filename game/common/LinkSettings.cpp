#include "game/common/LinkSettings.hpp"

#include <nlohmann/json.hpp>

#include "engine/app.hpp"
#include "engine/json.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"

namespace links {
namespace {

constexpr const char* kResource = "Settings/links";

// A missing address is empty; one that is not a string (a number, null), or is longer than
// any address the platform opens, is reported and empty, so the lobby's buttons refuse it
// instead of failing.
std::string Address(const nlohmann::json& j, const char* key, const std::string& source) {
  auto it = j.find(key);
  if (it == j.end()) return {};
  if (!it->is_string()) {
    eng::LogError("SETTINGS: " + source + ": '" + key + "' is not a string");
    return {};
  }
  std::string url = it->get<std::string>();
  if (url.size() > eng::Platform::kMaxAddressBytes) {
    eng::LogError("SETTINGS: " + source + ": '" + key + "' is " + std::to_string(url.size()) +
                  " bytes long, over the " + std::to_string(eng::Platform::kMaxAddressBytes) +
                  " of a web address; left empty");
    return {};
  }
  return url;
}

}  // namespace

LinkSettings LinkSettings::Parse(const std::string& text, const std::string& source) {
  LinkSettings s;
  nlohmann::json j = eng::ParseJson(text).value;
  if (!j.is_object()) {
    eng::LogError("SETTINGS: " + source + " is not a JSON object");
    return s;
  }
  s.policy = Address(j, "policy", source);
  s.store = Address(j, "store", source);
  return s;
}

const LinkSettings& LinkSettings::Get() {
  static const LinkSettings settings = [] {
    eng::FileRead file = eng::Resources::ReadFile(kResource, ".json", eng::FileKind::Settings);
    if (!file.problem.empty()) {
      eng::LogError("SETTINGS: " + file.problem + "; no addresses");
      return LinkSettings{};
    }
    if (!file.bytes) {
      eng::LogError(std::string("SETTINGS: no ") + kResource + ".json");
      return LinkSettings{};
    }
    return Parse(*file.bytes, kResource);
  }();
  return settings;
}

// The platform is the one place that decides which addresses may be opened (http and https).
bool OpenWebAddress(const std::string& url, const std::string& what) {
  if (eng::Platform::OpenURL(url)) return true;
  eng::LogWarning("SETTINGS: the " + what + " address " + eng::Platform::ShownAddress(url) +
                  " was not opened");
  return false;
}

}  // namespace links
