/*
 * Splits a language text into entries in one pass over views of the input, copying strings only
 * when an entry is stored. The map form is built from those same entries, so both follow one set
 * of line rules. The two remaining helpers work on a single text after lookup.
 */
#include "game/common/LanguageText.hpp"

namespace language {

namespace {
// Editors on some systems start a UTF-8 file with one; it would become part of the first key.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
}  // namespace

std::vector<LanguageEntry> ParseLanguageLines(std::string_view text) {
  std::vector<LanguageEntry> entries;
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
    text.remove_prefix(kByteOrderMark.size());
  size_t start = 0;
  int number = 0;
  // The <= admits one last pass at the end of the text, which yields an empty line and is skipped;
  // start then moves past the size and ends the loop.
  while (start <= text.size()) {
    // Counted before empty lines are skipped, so the number matches the line in the file.
    ++number;
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (line.empty()) continue;
    size_t colon = line.find(':');
    bool hasColon = colon != std::string_view::npos;
    // Without a colon this takes the whole line. "k:a:b" gives key "k", value "a" and dropped
    // ":b".
    std::string_view key = line.substr(0, colon);
    std::string_view value, dropped;
    if (hasColon) {
      std::string_view rest = line.substr(colon + 1);
      size_t second = rest.find(':');
      value = rest.substr(0, second);
      if (second != std::string_view::npos) dropped = rest.substr(second);
    }
    entries.push_back(
        {std::string(key), std::string(value), number, hasColon, std::string(dropped)});
  }
  return entries;
}

std::map<std::string, std::string> ParseLanguageText(std::string_view text) {
  std::map<std::string, std::string> map;
  // emplace does nothing for a key already present, which keeps the first value.
  for (auto& e : ParseLanguageLines(text)) map.emplace(std::move(e.key), std::move(e.value));
  return map;
}

std::string ExpandLineBreaks(std::string value) {
  for (char& c : value)
    if (c == '|') c = '\n';
  return value;
}

std::string Fill(std::string text, std::string_view name, std::string_view value) {
  const std::string slot = "{" + std::string(name) + "}";
  // The search resumes behind the inserted value, so a value that itself contains the slot is not
  // expanded again and cannot loop forever.
  for (size_t at = text.find(slot); at != std::string::npos; at = text.find(slot, at + value.size()))
    text.replace(at, slot.size(), value);
  return text;
}

}  // namespace language
