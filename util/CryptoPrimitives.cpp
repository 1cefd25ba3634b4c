/*
 * Hashes byte spans and runs single-DES CBC over them through OpenSSL's EVP interface. The public
 * functions are thin wrappers: digests go through Digest, both cipher directions through DesCbc,
 * and all of them depend on GetLibrary, whose first call loads the providers and fetches the
 * algorithms. That setup is not retried: an algorithm that failed to load stays null, and later
 * calls answer with an empty digest or nullopt.
 */
#include "util/CryptoPrimitives.hpp"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "engine/log.hpp"

namespace util::crypto {
namespace {

constexpr std::size_t kDesBlockSize = 8;

// Everything fetched once and kept for the life of the process. Fetched algorithm objects are
// immutable and safe to use from several threads at once. They are deliberately never freed:
// tearing them down at exit could race with other static destructors still hashing.
struct Library {
  OSSL_LIB_CTX* context = nullptr;
  EVP_MD* sha1 = nullptr;
  EVP_MD* md5 = nullptr;
  EVP_CIPHER* desCbc = nullptr;
};

Library LoadCryptoLibrary() {
  Library lib;
  lib.context = OSSL_LIB_CTX_new();
  if (lib.context == nullptr) {
    eng::LogError("CRYPTO: cannot create a library context");
    return lib;
  }
  // Loading "legacy" alone would leave the context without SHA-1, MD5 and CBC plumbing.
  if (OSSL_PROVIDER_load(lib.context, "default") == nullptr)
    eng::LogError("CRYPTO: default provider not available");
  if (OSSL_PROVIDER_load(lib.context, "legacy") == nullptr)
    eng::LogError("CRYPTO: legacy provider not available, DES is disabled");
  // DES-CBC can only be found once the legacy provider is loaded, so the fetches come last. Each
  // may fail alone: its pointer stays null while the others remain usable.
  lib.sha1 = EVP_MD_fetch(lib.context, "SHA1", nullptr);
  lib.md5 = EVP_MD_fetch(lib.context, "MD5", nullptr);
  lib.desCbc = EVP_CIPHER_fetch(lib.context, "DES-CBC", nullptr);
  if (lib.desCbc == nullptr) eng::LogError("CRYPTO: DES-CBC not available");
  return lib;
}

const Library& GetLibrary() {
  static std::once_flag once;
  static Library library;
  // Threads arriving during the first call wait here until the struct is filled; after that it is
  // only read, so no lock is needed.
  std::call_once(once, [] { library = LoadCryptoLibrary(); });
  return library;
}

Bytes Digest(const EVP_MD* md, std::span<const std::uint8_t> data, const char* name) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (md == nullptr || EVP_Digest(data.data(), data.size(), out, &size, md, nullptr) != 1) {
    eng::LogError(std::string("CRYPTO: digest failed: ") + name);
    return {};
  }
  return Bytes(out, out + size);
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::optional<Bytes> DesCbc(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                            std::span<const std::uint8_t> data, Padding padding, bool encrypt) {
  const EVP_CIPHER* cipher = GetLibrary().desCbc;
  // EVP takes key and vector as bare pointers without lengths, so a shorter span would be read
  // past its end.
  if (cipher == nullptr || key.size() != kDesBlockSize || iv.size() != kDesBlockSize)
    return std::nullopt;
  // EVP counts in int; a text this large is no text record anyway.
  if (data.size() > static_cast<std::size_t>(INT32_MAX) - 2 * kDesBlockSize) return std::nullopt;
  CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx || EVP_CipherInit_ex2(ctx.get(), cipher, key.data(), iv.data(), encrypt ? 1 : 0,
                                 nullptr) != 1)
    return std::nullopt;
  EVP_CIPHER_CTX_set_padding(ctx.get(), padding == Padding::Pkcs7 ? 1 : 0);
  // PKCS#7 adds 1 to 8 bytes, so one spare block is enough: 16 bytes of input encrypt to 24.
  Bytes out(data.size() + kDesBlockSize);
  int written = 0;
  int finalWritten = 0;
  // When decrypting with padding, the update holds back the last block so that the final call can
  // check and strip it.
  if (EVP_CipherUpdate(ctx.get(), out.data(), &written, data.data(),
                       static_cast<int>(data.size())) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), out.data() + written, &finalWritten) != 1)
    return std::nullopt;
  // Encrypting 5 bytes with padding allocates 13, writes 0 in the update and 8 in the final call,
  // and is cut to 8.
  out.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(finalWritten));
  return out;
}

}  // namespace

Bytes Sha1(std::span<const std::uint8_t> data) { return Digest(GetLibrary().sha1, data, "SHA1"); }

Bytes Md5(std::span<const std::uint8_t> data) { return Digest(GetLibrary().md5, data, "MD5"); }

std::optional<Bytes> DesCbcEncrypt(std::span<const std::uint8_t> key,
                                   std::span<const std::uint8_t> iv,
                                   std::span<const std::uint8_t> data, Padding padding) {
  return DesCbc(key, iv, data, padding, true);
}

std::optional<Bytes> DesCbcDecrypt(std::span<const std::uint8_t> key,
                                   std::span<const std::uint8_t> iv,
                                   std::span<const std::uint8_t> data, Padding padding) {
  return DesCbc(key, iv, data, padding, false);
}

}  // namespace util::crypto
