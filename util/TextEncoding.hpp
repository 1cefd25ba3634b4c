#pragma once
// Text conversions for the byte-record fields. Every function is total: a character Big5
// cannot hold, or a byte sequence that is not valid in the source encoding, becomes one "?"
// in the output and the conversion goes on. Nothing here reads past the input it is given.
#include <string>
#include <string_view>
#include <vector>

namespace util::text {

/// Marks an ill-formed UTF-8 sequence in the result of DecodeUtf8.
inline constexpr char32_t kInvalidCodePoint = 0xFFFFFFFF;

/// One step of UTF-8 decoding at `pos` (which must be < text.size()): stores the code point,
/// or kInvalidCodePoint for an ill-formed sequence, and returns how many bytes it took (at
/// least 1). An ill-formed sequence takes its longest valid-looking prefix, so a broken
/// character is one replacement, not several.
std::size_t NextCodePoint(std::string_view text, std::size_t pos, char32_t& codePoint);

/// The code points of `text`, kInvalidCodePoint where a sequence is ill-formed.
std::vector<char32_t> DecodeUtf8(std::string_view text);

/// `text` with every ill-formed UTF-8 sequence replaced by "?".
std::string SanitizeUtf8(std::string_view text);

/// `text` as 7-bit ASCII: every character above 127, and every ill-formed sequence, is "?".
std::string Utf8ToAscii(std::string_view text);

/// UTF-8 to Big5 (code page 950).
std::string Utf8ToBig5(std::string_view utf8);

/// Big5 (code page 950) to UTF-8. A lead byte whose trail byte is missing at the end of the
/// input is one "?".
std::string Big5ToUtf8(std::string_view big5);

}  // namespace util::text
