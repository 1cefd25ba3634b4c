#pragma once
// The two addresses the lobby opens, read from the settings resource "Settings/links".
#include <string>

namespace links {

struct LinkSettings {
  std::string policy;  ///< privacy-policy page
  std::string store;   ///< the studio's page in the app store

  /// Reads the settings once per run; a missing or broken file logs and gives empty addresses.
  static const LinkSettings& Get();
  /// Parses a settings text (tests); `source` names it in the log.
  static LinkSettings Parse(const std::string& text, const std::string& source);
};

/// Opens `url` when it is an http or https address; anything else is refused with a log line.
bool OpenWebAddress(const std::string& url, const std::string& what);

}  // namespace links
