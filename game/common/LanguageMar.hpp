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

  /// A text the code shows (a tip, a result, the page's Quit question), as a label shows it
  /// ('|' made line breaks), in the one language of the run, GsData::LanguageMode: the
  /// manager's texts when it speaks that language, else that language's file, read once (a
  /// machine or the simulator run without the start scene has no manager). A key the file
  /// lacks (or holds empty) is taken from English, and failing that shown as the key, each with
  /// one warning.
  static std::string Word(const std::string& key);
  /// How many times this run a text was asked for that the run's language file lacks (Word
  /// or a label's LoadWord): nonzero means the file is incomplete or broken.
  static int MissedKeys() { return missedKeys; }
  static void NoteMissedKey() { ++missedKeys; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void LoadLanguage();
  void WarnAt(eng::WarningRun& run, const language::LanguageEntry& e, const std::string& what) const;
  static inline LanguageMar* instance = nullptr;
  static inline int missedKeys = 0;
  std::map<std::string, std::string> dict;
};
