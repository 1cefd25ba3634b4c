#include "game/common/LanguageMar.hpp"

#include <set>

#include "engine/log.hpp"
#include "engine/registry.hpp"
#include "engine/resources.hpp"
#include "game/common/GsData.hpp"
#include "game/common/LanguageText.hpp"
#include "game/common/SystemLanguage.hpp"

ENG_COMPONENT(LanguageMar, eng::Field("language", &LanguageMar::language));

std::optional<std::string> LanguageMar::GetTest(const std::string& key) const {
  auto it = dict.find(key);
  if (it == dict.end()) return std::nullopt;
  return it->second;
}

namespace {

// The languages' files as the code's texts read them when no manager speaks the language;
// by assets folder too, as a test may point the game at another one.
const std::map<std::string, std::string>& FileTexts(const std::string& name) {
  static std::map<std::string, std::map<std::string, std::string>> files;
  const std::string where = eng::Resources::Root() + "/" + name;
  auto it = files.find(where);
  if (it != files.end()) return it->second;
  eng::FileRead file = eng::Resources::LoadText(name);
  std::map<std::string, std::string> texts;
  if (file.bytes && file.problem.empty()) texts = language::ParseLanguageText(*file.bytes);
  else eng::LogWarning("LANGUAGE: " + name + " cannot be read for the game's own texts");
  return files.emplace(where, std::move(texts)).first->second;
}

void WarnOnce(const std::string& key, const std::string& line) {
  static std::set<std::string> warned;
  if (warned.insert(key).second) eng::LogWarning(line);
}

}  // namespace

std::string LanguageMar::Word(const std::string& key) {
  const bool chinese = GsData::LanguageMode == 0;
  // An empty text counts as none: the code's texts are never meant empty, and an empty caption
  // would hide the dialog's only button.
  auto lookup = [&key](const std::map<std::string, std::string>& texts) -> const std::string* {
    auto it = texts.find(key);
    return it == texts.end() || it->second.empty() ? nullptr : &it->second;
  };
  const std::string* text = nullptr;
  if (instance && (instance->language != "English") == chinese)
    text = lookup(instance->dict);
  else
    text = lookup(FileTexts(chinese ? "ChineseTraditional" : "English"));
  if (!text) NoteMissedKey();
  if (!text && chinese) {
    WarnOnce(key, "TEXT: no Chinese text for key '" + key + "'; the English one is shown");
    text = lookup(FileTexts("English"));
  }
  if (!text) {
    WarnOnce(key, "TEXT: no text for key '" + key + "'; the key is shown");
    return key;
  }
  return language::ExpandLineBreaks(*text);
}

void LanguageMar::Awake() {
  instance = this;
  language::LanguageKind kind = language::DeviceLanguage();
  if (kind == language::LanguageKind::ChineseTraditional) language = "ChineseTraditional";
  if (kind == language::LanguageKind::Chinese) language = "Chinese";
  LoadLanguage();
}

void LanguageMar::OnDestroy() {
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
  for (auto& e : language::ParseLanguageLines(*file.bytes)) {
    if (!e.colon)
      WarnAt(warnings, e, "has no \":\"; \"" + eng::EscapeForLog(e.key) + "\" is kept with an empty text");
    else if (!eng::IsUtf8(e.key) || !eng::IsUtf8(e.value))
      WarnAt(warnings, e, "is not UTF-8: \"" + eng::EscapeForLog(e.key) + ":" + eng::EscapeForLog(e.value) +
                              "\"");
    if (!e.dropped.empty())
      WarnAt(warnings, e, "has a second \":\"; the text ends before it and \"" +
                              eng::EscapeForLog(e.dropped) + "\" is dropped");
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
void LanguageMar::WarnAt(eng::WarningRun& run, const language::LanguageEntry& e,
                         const std::string& what) const {
  run.Warn("LANGUAGE: " + language + " line " + std::to_string(e.line) + " " + what);
}
