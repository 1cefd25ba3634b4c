#pragma once
// The device language in the three kinds the game tells apart. Chinese without a script or
// region ("zh", or a region that names no script) counts as Chinese, the generic language a
// phone reports when set to Chinese.
#include <string>

namespace language {

enum class LanguageKind { ChineseTraditional, Chinese, ChineseSimplified, Other };

/// Classifies a BCP-47 style tag ("zh-TW", "zh_Hant_HK", "zh", "zh-CN", "en-US").
LanguageKind ClassifyLanguage(const std::string& tag);

/// The device's language, through the platform (or its command-line override).
LanguageKind DeviceLanguage();

/// True for the two kinds that get the Chinese texts of the game.
inline bool UsesChineseTexts(LanguageKind k) {
  return k == LanguageKind::ChineseTraditional || k == LanguageKind::Chinese;
}

}  // namespace language
