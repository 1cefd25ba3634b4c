/*
 * Splits language text into key and text entries, one per line, and turns the stored line-break
 * mark into real line breaks.
 */
#include "game/frontend/LanguageText.hpp"

namespace frontend {

std::vector<LanguageEntry> ParseLanguageLines(std::string_view text) {
  std::vector<LanguageEntry> entries;
  size_t start = 0;
  // For "a:1" the single pass moves start to 4, past the size of 3, and the loop ends; an empty
  // text yields no entries.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (line.empty()) continue;
    size_t colon = line.find(':');
    std::string_view key = line.substr(0, colon);
    std::string_view value;
    if (colon != std::string_view::npos) {
      std::string_view rest = line.substr(colon + 1);
      // The text stops at a second colon: "k:a:b" gives "a".
      value = rest.substr(0, rest.find(':'));
    }
    entries.emplace_back(std::string(key), std::string(value));
  }
  return entries;
}

std::map<std::string, std::string> ParseLanguageText(std::string_view text) {
  std::map<std::string, std::string> map;
  for (auto& [key, value] : ParseLanguageLines(text)) map.emplace(std::move(key), std::move(value));
  return map;
}

// A real line break would end the entry in the file, so '|' stands for one there.
std::string ExpandLineBreaks(std::string value) {
  for (char& c : value)
    if (c == '|') c = '\n';
  return value;
}

}  // namespace frontend
