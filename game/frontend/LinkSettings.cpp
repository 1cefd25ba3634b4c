/*
 * Reads the policy and store addresses from a JSON settings file and hands addresses to the
 * platform to open. An unreadable file or a refused address is logged, and the caller gets default
 * settings or false.
 */
#include "game/frontend/LinkSettings.hpp"

#include <nlohmann/json.hpp>

#include "engine/app.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"

namespace frontend {
namespace {

constexpr const char* kResource = "Settings/links";

}  // namespace

LinkSettings LinkSettings::Parse(const std::string& text, const std::string& source) {
  LinkSettings s;
  // The false argument turns off parse exceptions: broken JSON comes back as a discarded value,
  // which the next check catches.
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
  // Built on the first call and kept for the run. A failed read is kept as well, so the file is
  // not tried again.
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

// The platform is the one place that decides which addresses may be opened (http and https).
bool OpenWebAddress(const std::string& url, const std::string& what) {
  if (eng::Platform::OpenURL(url)) return true;
  eng::LogWarning("SETTINGS: the " + what + " address '" + eng::EscapeForLog(url) +
                  "' was not opened");
  return false;
}

}  // namespace frontend
