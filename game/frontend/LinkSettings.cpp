#include "game/frontend/LinkSettings.hpp"

#include <nlohmann/json.hpp>

#include "engine/app.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"

namespace frontend {
namespace {

constexpr const char* kResource = "Settings/links";

bool IsWebAddress(const std::string& url) {
  return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

}  // namespace

LinkSettings LinkSettings::Parse(const std::string& text, const std::string& source) {
  LinkSettings s;
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    eng::LogError("SETTINGS: " + source + " is not a JSON object");
    return s;
  }
  s.policy = j.value("policy", std::string());
  s.store = j.value("store", std::string());
  return s;
}

const LinkSettings& LinkSettings::Get() {
  static const LinkSettings settings = [] {
    std::optional<std::string> text = eng::Resources::ReadFile(kResource, ".json");
    if (!text) {
      eng::LogError(std::string("SETTINGS: no ") + kResource + ".json");
      return LinkSettings{};
    }
    return Parse(*text, kResource);
  }();
  return settings;
}

bool OpenWebAddress(const std::string& url, const std::string& what) {
  if (!IsWebAddress(url)) {
    eng::LogWarning("SETTINGS: the " + what + " address '" + url + "' is not http or https");
    return false;
  }
  return eng::Platform::OpenURL(url);
}

}  // namespace frontend
