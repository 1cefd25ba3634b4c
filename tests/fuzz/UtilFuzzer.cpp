// libFuzzer target for the utility library: byte records read field by field from arbitrary
// data, arbitrary text through the Big5 and UTF-8 paths, arbitrary hex through the DES reader,
// and arbitrary seconds and patterns through the date formatter. Besides "no crash, no
// over-read", it checks the promises callers build on.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/log.hpp"
#include "util/DataTransform.hpp"
#include "util/MyTools.hpp"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// An independent well-formedness check, so the decoder under test does not judge itself.
bool IsWellFormedUtf8(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    std::uint32_t cp = n == 1 ? b : b & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    static constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n;
  }
  return true;
}

bool IsAscii(const std::string& s) {
  for (const char c : s)
    if (static_cast<unsigned char>(c) > 127) return false;
  return true;
}

// Each reader removes exactly its field, or nothing when the list is too short.
void ReadRecord(FuzzedDataProvider& in, ByteList& list) {
  for (int step = 0; step < 64 && !list.empty(); ++step) {
    const std::size_t before = list.size();
    const int size = in.ConsumeIntegralInRange<int>(-2, 12);
    const std::size_t want = size > 0 ? static_cast<std::size_t>(size) : 0;
    std::size_t expected = 0;
    switch (in.ConsumeIntegralInRange<int>(0, 8)) {
      case 0: Require(IsWellFormedUtf8(DataTransform::Get_String(list, size))); expected = want; break;
      case 1: Require(IsWellFormedUtf8(DataTransform::Get_StringUTF8(list, size))); expected = want; break;
      case 2: DataTransform::getBytesAssciiNumber(list, size); expected = want; break;
      case 3: DataTransform::Get_Int(list); expected = 4; break;
      case 4: DataTransform::Get_uInt(list); expected = 4; break;
      case 5: DataTransform::Get_Long(list); expected = 8; break;
      case 6: DataTransform::Get_uLong(list); expected = 8; break;
      case 7: DataTransform::getBytesBitNumber(list, size); expected = want; break;
      default: DataTransform::Move_Position(list, size); expected = std::min(want, before); break;
    }
    const std::size_t taken = before - list.size();
    Require(taken == (before >= expected ? expected : 0));
  }
}

void WriteText(const std::string& text, int size) {
  ByteList list;
  DataTransform::Add_String(list, size, text);
  Require(list.size() == static_cast<std::size_t>(size > 0 ? size : 0));
  const int whole = DataTransform::Get_StringLength(text);
  ByteList field;
  DataTransform::Add_String(field, whole, text);
  Require(IsWellFormedUtf8(DataTransform::Get_String(field, whole)));
  Require(field.empty());
}

void Cipher(const std::string& text, const std::string& key, const std::string& iv) {
  const std::string hex = DataTransform::EncryptDES(text, key, iv);
  const std::string back = DataTransform::DecryptDES(hex, key, iv);
  if (hex != text) Require(IsAscii(back) && back.size() <= text.size());
  if (IsAscii(text) && hex != text) Require(back == text);
  const std::string any = DataTransform::DecryptDES(text, key, iv);
  Require(any == text || IsAscii(any));
}

// std::out_of_range is the one failure the header promises; anything else escapes and aborts.
void FormatTime(std::int64_t seconds, const std::string& pattern) {
  try {
    const std::string text = MyTools::ChangeTimeData(seconds, pattern);
    Require(text.size() <= MyTools::LongestText(pattern.size()));
  } catch (const std::out_of_range&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Most inputs are short or broken records, and each one is a warning: millions of lines that
  // would bury the fuzzer's own report. Errors (a missing crypto provider) still show.
  eng::SetLogConsoleLevel(eng::LogLevel::Error);
  setenv("TZ", "TST-8", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const std::string text = in.ConsumeRandomLengthString(64);
  const std::string key = in.ConsumeBool() ? "12345678" : in.ConsumeRandomLengthString(12);
  const std::string iv = in.ConsumeBool() ? "abcdefgh" : in.ConsumeRandomLengthString(12);
  const int fieldSize = in.ConsumeIntegralInRange<int>(-2, 40);
  const std::int64_t seconds = in.ConsumeIntegral<std::int64_t>();
  const std::string pattern = in.ConsumeRandomLengthString(32);

  WriteText(text, fieldSize);
  Cipher(text, key, iv);
  FormatTime(seconds % 400000000000, pattern);
  ByteList list = in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange<std::size_t>(0, 256));
  ReadRecord(in, list);
  return 0;
}
