#pragma once
// One reading of UTF-8 for the whole engine, so the log's escaping and a label's layout agree
// on where a character ends: a broken byte is never read together with the bytes after it.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace eng::internal {

/// Length (1 to 4) of the well-formed UTF-8 sequence at the start of `s`, with its code point
/// in `cp`; 0 when `s` is empty or starts ill-formed (a stray or missing continuation byte, an
/// overlong form, a surrogate, past U+10FFFF).
inline size_t DecodeUtf8Char(std::string_view s, char32_t& cp) {
  if (s.empty()) return 0;
  const auto b = static_cast<unsigned char>(s[0]);
  const size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  if (n == 0 || n > s.size()) return 0;
  uint32_t v = n == 1 ? b : b & (0x7F >> n);
  for (size_t k = 1; k < n; ++k) {
    const auto c = static_cast<unsigned char>(s[k]);
    if ((c & 0xC0) != 0x80) return 0;
    v = (v << 6) | (c & 0x3F);
  }
  static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (v < kMin[n] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
  cp = v;
  return n;
}

}  // namespace eng::internal
