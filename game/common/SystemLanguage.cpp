/*
 * Sorts the device's language tag into a few kinds by splitting it into lower-case subtags and
 * testing those after the language. Both '-' and '_' separate, so "zh-TW" and "zh_tw" give the
 * same result.
 */
#include "game/common/SystemLanguage.hpp"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/app.hpp"

namespace language {
namespace {

std::vector<std::string> Subtags(const std::string& tag) {
  // Starts with one empty part, so parts[0] exists even for an empty tag.
  std::vector<std::string> parts(1);
  for (char c : tag) {
    if (c == '-' || c == '_')
      parts.emplace_back();
    else
      parts.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return parts;
}

bool Has(const std::vector<std::string>& parts, std::initializer_list<const char*> any) {
  // Skips the language itself at index 0.
  for (size_t i = 1; i < parts.size(); ++i)
    for (const char* a : any)
      if (parts[i] == a) return true;
  return false;
}

}  // namespace

LanguageKind ClassifyLanguage(const std::string& tag) {
  std::vector<std::string> parts = Subtags(tag);
  if (parts[0] != "zh") return LanguageKind::Other;
  // The script decides when it is given; otherwise the region does.
  if (Has(parts, {"hant"})) return LanguageKind::ChineseTraditional;
  // Tested before the regions: "zh-Hans-HK" is simplified although "hk" alone means traditional.
  if (Has(parts, {"hans"})) return LanguageKind::ChineseSimplified;
  if (Has(parts, {"tw", "hk", "mo"})) return LanguageKind::ChineseTraditional;
  if (Has(parts, {"cn", "sg", "my"})) return LanguageKind::ChineseSimplified;
  // Reached by a bare "zh" or an unlisted region.
  return LanguageKind::Chinese;
}

LanguageKind DeviceLanguage() { return ClassifyLanguage(eng::Platform::SystemLanguage()); }

}  // namespace language
