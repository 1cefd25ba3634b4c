#pragma once
// The language text format: one "key:value" entry per line-feed separated line. Kept apart from
// LanguageMar so the rules can be checked without an engine.
#include <map>
#include <vector>
#include <string>
#include <string_view>

namespace language {

/// One non-empty line of a language text.
struct LanguageEntry {
  std::string key;
  std::string value;
  int line = 0;         ///< 1-based line number in the text, for messages
  bool colon = true;    ///< false: the line had no ':' (the format allows none such)
  std::string dropped;  ///< what stood from a second ':' on (the format drops it), if anything
};

/// Entries of a language text in file order. A UTF-8 byte-order mark at the start is not part
/// of the text. Empty lines are skipped; the key ends at the first ':' and the value at the
/// second (the rest is dropped). Nothing is trimmed, so a carriage return of a CR LF file stays
/// at the end of its value. A line without ':' becomes a key with an empty value.
std::vector<LanguageEntry> ParseLanguageLines(std::string_view text);

/// The same as a map; a key given twice keeps its first value.
std::map<std::string, std::string> ParseLanguageText(std::string_view text);

/// A stored value as a label shows it: every '|' becomes a line break.
std::string ExpandLineBreaks(std::string value);

/// A text with every "{name}" in it replaced by `value` (a count, a number of seconds), so a
/// translation may put the number where its language wants it.
std::string Fill(std::string text, std::string_view name, std::string_view value);

}  // namespace language
