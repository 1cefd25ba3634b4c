// The digest and DES text half of DataTransform: text in, hex text out, and back.
#include <optional>

#include "util/CryptoPrimitives.hpp"
#include "util/DataTransform.hpp"
#include "util/TextEncoding.hpp"

namespace {

using util::crypto::Bytes;

std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string ToHex(const Bytes& bytes, const char* digits) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const std::uint8_t b : bytes) {
    out.push_back(digits[b >> 4]);
    out.push_back(digits[b & 0x0F]);
  }
  return out;
}

constexpr const char* kLowerHex = "0123456789abcdef";
constexpr const char* kUpperHex = "0123456789ABCDEF";

bool IsSpace(char32_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int HexValue(char32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  return -1;
}

// One byte from a pair of characters: one or two hex digits with white space around them
// inside the pair (" A" and "A " are both 10). nullopt if the pair is no hex number.
std::optional<std::uint8_t> ParseHexPair(char32_t first, char32_t second) {
  if (IsSpace(first) && IsSpace(second)) return std::nullopt;
  if (IsSpace(first) || IsSpace(second)) {
    const int v = HexValue(IsSpace(first) ? second : first);
    if (v < 0) return std::nullopt;
    return static_cast<std::uint8_t>(v);
  }
  const int high = HexValue(first);
  const int low = HexValue(second);
  if (high < 0 || low < 0) return std::nullopt;
  return static_cast<std::uint8_t>(high * 16 + low);
}

// Pairs are taken over characters, not bytes, so a stray non-ASCII character is one bad
// character (and a last odd one is ignored) just like an ASCII one.
std::optional<Bytes> ParseHex(std::string_view hexString) {
  const std::vector<char32_t> chars = util::text::DecodeUtf8(hexString);
  Bytes out;
  out.reserve(chars.size() / 2);
  for (std::size_t i = 0; i + 1 < chars.size(); i += 2) {
    const auto byte = ParseHexPair(chars[i], chars[i + 1]);
    if (!byte) return std::nullopt;
    out.push_back(*byte);
  }
  return out;
}

std::string BytesToAscii(const Bytes& bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const std::uint8_t b : bytes) out.push_back(b < 0x80 ? static_cast<char>(b) : '?');
  return out;
}

}  // namespace

std::string DataTransform::SHA1_Encrypt(std::string_view Source_String) {
  return ToHex(util::crypto::Sha1(AsBytes(Source_String)), kLowerHex);
}

std::string DataTransform::EncryptMD5(std::string_view original) {
  return ToHex(util::crypto::Md5(AsBytes(original)), kUpperHex);
}

std::string DataTransform::EncryptDES(std::string_view original, std::string_view key,
                                      std::string_view iv) {
  const std::string plain = util::text::Utf8ToAscii(original);
  const std::string keyBytes = util::text::Utf8ToAscii(key);
  const std::string ivBytes = util::text::Utf8ToAscii(iv);
  const auto cipher = util::crypto::DesCbcEncrypt(AsBytes(keyBytes), AsBytes(ivBytes),
                                                  AsBytes(plain), util::crypto::Padding::Pkcs7);
  if (!cipher) return std::string(original);
  return ToHex(*cipher, kUpperHex);
}

std::string DataTransform::DecryptDES(std::string_view hexString, std::string_view key,
                                      std::string_view iv) {
  const auto cipher = ParseHex(hexString);
  if (!cipher) return std::string(hexString);
  const std::string keyBytes = util::text::Utf8ToAscii(key);
  const std::string ivBytes = util::text::Utf8ToAscii(iv);
  const auto plain = util::crypto::DesCbcDecrypt(AsBytes(keyBytes), AsBytes(ivBytes), *cipher,
                                                 util::crypto::Padding::Pkcs7);
  if (!plain) return std::string(hexString);
  return BytesToAscii(*plain);
}
