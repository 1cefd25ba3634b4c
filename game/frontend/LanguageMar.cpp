#include "game/frontend/LanguageMar.hpp"

#include "engine/log.hpp"
#include "engine/registry.hpp"
#include "engine/resources.hpp"
#include "game/frontend/LanguageText.hpp"
#include "game/frontend/SystemLanguage.hpp"

ENG_COMPONENT(LanguageMar, eng::Field("language", &LanguageMar::language));

std::optional<std::string> LanguageMar::GetTest(const std::string& key) const {
  auto it = dict.find(key);
  if (it == dict.end()) return std::nullopt;
  return it->second;
}

void LanguageMar::Awake() {
  instance = this;
  frontend::LanguageKind kind = frontend::DeviceLanguage();
  if (kind == frontend::LanguageKind::ChineseTraditional) language = "ChineseTraditional";
  if (kind == frontend::LanguageKind::Chinese) language = "Chinese";
  LoadLanguage();
}

void LanguageMar::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void LanguageMar::LoadLanguage() {
  std::optional<std::string> text = eng::Resources::LoadText(language);
  if (!text) {
    eng::LogWarning("没有此语言的预编译");
    return;
  }
  for (auto& [key, value] : frontend::ParseLanguageLines(*text)) {
    eng::LogInfo("Key:" + key + "Value:" + value);
    dict.emplace(std::move(key), std::move(value));
  }
}
