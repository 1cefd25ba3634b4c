#pragma once
// Loads the text resource of the device's language into a key-to-text map, once, when its
// object is created. Labels with a LoadWord component read their texts from it.
#include <map>
#include <optional>
#include <string>

#include "engine/log.hpp"
#include "engine/object.hpp"
#include "game/common/LanguageText.hpp"

class LanguageMar : public eng::Component {
 public:
  /// Resource name used when the device is neither Traditional Chinese nor Chinese.
  std::string language = "English";

  /// The live instance, or nullptr when none has been created (or it is gone).
  static LanguageMar* Instance() { return instance; }
  /// The text for `key`, matched exactly; nullopt when the key is absent.
  std::optional<std::string> GetTest(const std::string& key) const;

  void Awake() override;
  void OnDestroy() override;

 private:
  void LoadLanguage();
  void WarnAt(eng::WarningRun& run, const language::LanguageEntry& e, const std::string& what) const;
  static inline LanguageMar* instance = nullptr;
  std::map<std::string, std::string> dict;
};
