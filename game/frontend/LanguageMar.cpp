/*
 * Loads the texts of one language into a dictionary and answers lookups by key. Awake publishes
 * the component as the shared instance, settles the file name from the device language and only
 * then loads, so a lookup made earlier finds nothing. The loader reports doubtful lines with their
 * number, yet keeps the first text given for a key.
 */
#include "game/frontend/LanguageMar.hpp"

#include "engine/log.hpp"
#include "engine/registry.hpp"
#include "engine/resources.hpp"
#include "game/frontend/LanguageText.hpp"
#include "game/frontend/SystemLanguage.hpp"

ENG_COMPONENT(LanguageMar, eng::Field("language", &LanguageMar::language));

// An absent key gives nullopt, while a key stored with an empty text gives an empty string, so
// callers can tell the two apart.
std::optional<std::string> LanguageMar::GetTest(const std::string& key) const {
  auto it = dict.find(key);
  if (it == dict.end()) return std::nullopt;
  return it->second;
}

void LanguageMar::Awake() {
  instance = this;
  frontend::LanguageKind kind = frontend::DeviceLanguage();
  // For a kind not matched here the field keeps the value it already had, and that value names the
  // file to load.
  if (kind == frontend::LanguageKind::ChineseTraditional) language = "ChineseTraditional";
  if (kind == frontend::LanguageKind::Chinese) language = "Chinese";
  LoadLanguage();
}

void LanguageMar::OnDestroy() {
  // A newer component may have taken over the instance in its own Awake; destroying the older one
  // must not clear it.
  if (instance == this) instance = nullptr;
}

void LanguageMar::LoadLanguage() {
  eng::FileRead file = eng::Resources::LoadText(language);
  if (!file.problem.empty()) {
    eng::LogWarning("LANGUAGE: " + file.problem + "; no texts are loaded");
    return;
  }
  if (!file.bytes) {
    // The debug log's own words; the console says it in the log's one language.
    eng::DebugWarning("没有此语言的预编译");
    eng::LogWarning("LANGUAGE: no file Texts/" + language + "; no texts are loaded");
    return;
  }
  eng::WarningRun warnings("LANGUAGE: " + language);
  for (auto& e : frontend::ParseLanguageLines(*file.bytes)) {
    if (!e.colon)
      WarnAt(warnings, e, "has no \":\"; \"" + eng::EscapeForLog(e.key) + "\" is kept with an empty text");
    else if (!eng::IsUtf8(e.key) || !eng::IsUtf8(e.value))
      WarnAt(warnings, e, "is not UTF-8: \"" + eng::EscapeForLog(e.key) + ":" + eng::EscapeForLog(e.value) +
                              "\"");
    if (!e.dropped.empty())
      WarnAt(warnings, e, "has a second \":\"; the text ends before it and \"" +
                              eng::EscapeForLog(e.dropped) + "\" is dropped");
    // emplace does not overwrite: after "a:1" and "a:2" the entry at it still holds "1", which the
    // warning below quotes.
    auto [it, added] = dict.emplace(e.key, e.value);
    if (added)
      eng::DebugInfo("Key:" + e.key + "Value:" + e.value);
    else
      WarnAt(warnings, e, "repeats the key \"" + eng::EscapeForLog(e.key) + "\": its first text \"" +
                              eng::EscapeForLog(it->second) + "\" stays, \"" +
                              eng::EscapeForLog(e.value) + "\" is dropped");
  }
}

// The format allows neither a line without ':', nor a second ':', nor a key given twice; a
// translator needs to hear which line it was, and what the game shows instead.
void LanguageMar::WarnAt(eng::WarningRun& run, const frontend::LanguageEntry& e,
                         const std::string& what) const {
  run.Warn("LANGUAGE: " + language + " line " + std::to_string(e.line) + " " + what);
}
