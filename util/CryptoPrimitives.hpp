#pragma once
// Byte-level digests and DES-CBC on OpenSSL 3 libcrypto. Single DES lives only in OpenSSL's
// legacy provider, so these functions load it into a private library context of their own:
// the process-wide default context, which other code may rely on, is never touched.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace util::crypto {

using Bytes = std::vector<std::uint8_t>;

/// The 20-byte SHA-1 digest of `data`, or empty if libcrypto has no SHA-1 (never seen on a
/// working install; logged as an error).
Bytes Sha1(std::span<const std::uint8_t> data);

/// The 16-byte MD5 digest of `data`, or empty as for Sha1.
Bytes Md5(std::span<const std::uint8_t> data);

enum class Padding { None, Pkcs7 };

/// DES-CBC encryption. `key` and `iv` must be 8 bytes each. With Padding::None the input must
/// be a whole number of 8-byte blocks. nullopt on any failure (sizes, provider, cipher).
std::optional<Bytes> DesCbcEncrypt(std::span<const std::uint8_t> key,
                                   std::span<const std::uint8_t> iv,
                                   std::span<const std::uint8_t> data, Padding padding);

/// DES-CBC decryption, the inverse of DesCbcEncrypt. nullopt on any failure, including a
/// ciphertext that is not whole blocks and PKCS#7 padding that does not check out.
std::optional<Bytes> DesCbcDecrypt(std::span<const std::uint8_t> key,
                                   std::span<const std::uint8_t> iv,
                                   std::span<const std::uint8_t> data, Padding padding);

}  // namespace util::crypto
