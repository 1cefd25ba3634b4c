#include "util/TextEncoding.hpp"

#include <iconv.h>

#include <cerrno>

namespace util::text {
namespace {

constexpr char kReplacement = '?';
// Code page 950 is Big5 with the extensions the records were written with; glibc knows it.
constexpr const char* kBig5Charset = "CP950";

bool IsContinuation(unsigned char b, unsigned char low = 0x80, unsigned char high = 0xBF) {
  return b >= low && b <= high;
}

// Owns one iconv descriptor; a descriptor keeps shift state, so it is never shared.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open's failure is (iconv_t)-1
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts one whole character. False if the target encoding cannot hold it.
  bool ConvertOne(std::string_view in, std::string& out) {
    char buffer[16];
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char* dst = buffer;
    std::size_t dstLeft = sizeof buffer;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd_, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1)) return false;
    if (srcLeft != 0) return false;
    out.append(buffer, static_cast<std::size_t>(dst - buffer));
    return true;
  }

  // Converts a whole text, replacing what cannot be converted byte by byte.
  std::string ConvertAll(std::string_view in) {
    std::string out;
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char buffer[256];
    while (srcLeft > 0) {
      char* dst = buffer;
      std::size_t dstLeft = sizeof buffer;
      const std::size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      out.append(buffer, static_cast<std::size_t>(dst - buffer));
      if (rc != static_cast<std::size_t>(-1)) break;
      if (errno == E2BIG) continue;
      out.push_back(kReplacement);
      if (errno == EINVAL) break;  // a character cut off by the end of the input
      ++src;                       // EILSEQ: drop the offending byte and resynchronise
      --srcLeft;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
  }

 private:
  iconv_t cd_;
};

// Expected number of continuation bytes and the allowed range of the first one, per lead byte
// (the table of well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF).
struct LeadInfo {
  int continuations;
  unsigned char firstLow;
  unsigned char firstHigh;
};

bool ClassifyLead(unsigned char b, LeadInfo& info) {
  if (b >= 0xC2 && b <= 0xDF) info = {1, 0x80, 0xBF};
  else if (b == 0xE0) info = {2, 0xA0, 0xBF};
  else if (b == 0xED) info = {2, 0x80, 0x9F};
  else if (b >= 0xE1 && b <= 0xEF) info = {2, 0x80, 0xBF};
  else if (b == 0xF0) info = {3, 0x90, 0xBF};
  else if (b >= 0xF1 && b <= 0xF3) info = {3, 0x80, 0xBF};
  else if (b == 0xF4) info = {3, 0x80, 0x8F};
  else return false;
  return true;
}

}  // namespace

std::size_t NextCodePoint(std::string_view text, std::size_t pos, char32_t& codePoint) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  LeadInfo info{};
  if (!ClassifyLead(lead, info)) {
    codePoint = kInvalidCodePoint;
    return 1;
  }
  char32_t value = lead & (0x3F >> info.continuations);
  std::size_t used = 1;
  for (int i = 0; i < info.continuations; ++i, ++used) {
    if (pos + used >= text.size()) break;
    const auto b = static_cast<unsigned char>(text[pos + used]);
    const bool fits = i == 0 ? IsContinuation(b, info.firstLow, info.firstHigh) : IsContinuation(b);
    if (!fits) break;
    value = (value << 6) | (b & 0x3F);
  }
  codePoint = used == static_cast<std::size_t>(info.continuations) + 1 ? value : kInvalidCodePoint;
  return used;
}

std::vector<char32_t> DecodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  for (std::size_t pos = 0; pos < text.size();) {
    char32_t cp = 0;
    pos += NextCodePoint(text, pos, cp);
    out.push_back(cp);
  }
  return out;
}

std::string SanitizeUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    char32_t cp = 0;
    const std::size_t used = NextCodePoint(text, pos, cp);
    if (cp == kInvalidCodePoint) out.push_back(kReplacement);
    else out.append(text.substr(pos, used));
    pos += used;
  }
  return out;
}

std::string Utf8ToAscii(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    char32_t cp = 0;
    pos += NextCodePoint(text, pos, cp);
    out.push_back(cp < 0x80 ? static_cast<char>(cp) : kReplacement);
  }
  return out;
}

std::string Utf8ToBig5(std::string_view utf8) {
  Converter converter(kBig5Charset, "UTF-8");
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    char32_t cp = 0;
    const std::size_t used = NextCodePoint(utf8, pos, cp);
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp == kInvalidCodePoint || !converter.ok() ||
               !converter.ConvertOne(utf8.substr(pos, used), out)) {
      out.push_back(kReplacement);
    }
    pos += used;
  }
  return out;
}

std::string Big5ToUtf8(std::string_view big5) {
  Converter converter("UTF-8", kBig5Charset);
  if (!converter.ok()) return Utf8ToAscii(big5);
  // iconv is trusted to convert, not to judge: its output is checked once more so that a
  // quirk of the converter can never hand malformed UTF-8 to the caller.
  return SanitizeUtf8(converter.ConvertAll(big5));
}

}  // namespace util::text
