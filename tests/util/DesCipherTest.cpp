// DES-CBC: known answers on the raw primitive and through the hex text functions, then the
// text layer's rules (ASCII only, hex pairs, "failure returns the input").
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "util/CryptoPrimitives.hpp"
#include "util/DataTransform.hpp"

namespace {

using util::crypto::Bytes;
using util::crypto::Padding;

constexpr const char* kKey = "12345678";
constexpr const char* kIv = "abcdefgh";

Bytes FromHex(const std::string& hex) {
  Bytes out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

Bytes FromText(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The CBC example of FIPS 81, without padding.
TEST(DesPrimitive, Fips81CbcExample) {
  const Bytes key = FromHex("0123456789abcdef");
  const Bytes iv = FromHex("1234567890abcdef");
  const Bytes plain = FromText("Now is the time for all ");
  const Bytes expected = FromHex("e5c7cdde872bf27c43e934008c389c0f683788499a7c05f6");

  const auto cipher = util::crypto::DesCbcEncrypt(key, iv, plain, Padding::None);
  ASSERT_TRUE(cipher.has_value());
  EXPECT_EQ(*cipher, expected);
  const auto back = util::crypto::DesCbcDecrypt(key, iv, expected, Padding::None);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, plain);
}

// Answers cross-checked with the OpenSSL command line (enc -des-cbc with the legacy provider).
TEST(DesText, KnownAnswers) {
  EXPECT_EQ(DataTransform::EncryptDES("HelloDES", kKey, kIv), "30E85D381F7F806867DAC53B1C50BC12");
  EXPECT_EQ(DataTransform::EncryptDES("", kKey, kIv), "5829BC6376610989");
  EXPECT_EQ(DataTransform::DecryptDES("30E85D381F7F806867DAC53B1C50BC12", kKey, kIv), "HelloDES");
  EXPECT_EQ(DataTransform::DecryptDES("5829BC6376610989", kKey, kIv), "");
}

TEST(DesText, RoundTripsAndLengths) {
  for (const std::string text : {"", "a", "1234567", "12345678", "123456789", "a longer line, 2 blocks+"}) {
    const std::string hex = DataTransform::EncryptDES(text, kKey, kIv);
    EXPECT_EQ(hex.size(), 16 * (text.size() / 8 + 1)) << text;
    EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos) << hex;
    EXPECT_EQ(DataTransform::DecryptDES(hex, kKey, kIv), text) << text;
  }
}

// Failure is signalled only by getting the input back, so each failure must really do that.
TEST(DesText, BadKeyOrVectorReturnsInput) {
  const std::string hex = "30E85D381F7F806867DAC53B1C50BC12";
  for (const std::string bad : {"", "1234567", "123456789", "123456中78"}) {
    EXPECT_EQ(DataTransform::EncryptDES("HelloDES", bad, kIv), "HelloDES") << bad;
    EXPECT_EQ(DataTransform::EncryptDES("HelloDES", kKey, bad), "HelloDES") << bad;
    EXPECT_EQ(DataTransform::DecryptDES(hex, bad, kIv), hex) << bad;
    EXPECT_EQ(DataTransform::DecryptDES(hex, kKey, bad), hex) << bad;
  }
  // Eight characters are eight key bytes even when one of them is not ASCII: it is "?".
  EXPECT_EQ(DataTransform::EncryptDES("HelloDES", "1234567中", kIv),
            DataTransform::EncryptDES("HelloDES", "1234567?", kIv));
}

TEST(DesText, HexPairsReadLeniently) {
  EXPECT_EQ(DataTransform::DecryptDES("30e85d381f7f806867dac53b1c50bc12", kKey, kIv), "HelloDES");
  // A byte below 16 may be written as one digit with white space before or after it inside
  // its pair (" 5", "8\t"). Pick a text whose ciphertext has at least two such bytes.
  std::string text, spaced;
  for (int i = 0; spaced.empty() && i < 10000; ++i) {
    text = "t" + std::to_string(i);
    const Bytes raw = FromHex(DataTransform::EncryptDES(text, kKey, kIv));
    std::string candidate;
    int small = 0;
    for (const std::uint8_t b : raw) {
      const char* digits = "0123456789abcdef";
      if (b < 16) candidate += (small++ % 2 == 0) ? std::string(" ") + digits[b] : std::string(1, digits[b]) + "\t";
      else candidate += std::string(1, digits[b >> 4]) + digits[b & 15];
    }
    if (small >= 2) spaced = candidate;
  }
  ASSERT_FALSE(spaced.empty());
  EXPECT_EQ(DataTransform::DecryptDES(spaced, kKey, kIv), text) << spaced;
  // A last odd character is ignored.
  EXPECT_EQ(DataTransform::DecryptDES("5829BC6376610989F", kKey, kIv), "");
  EXPECT_EQ(DataTransform::DecryptDES("5829BC6376610989中", kKey, kIv), "");
}

TEST(DesText, MalformedCiphertextReturnsInput) {
  for (const std::string bad : {"", "5", "5829BC637661098Z", "5829BC63766109 8", "  29BC6376610989",
                                "5829BC637661", "5829BC6376610989AB", "+829BC6376610989",
                                "5829BC637661中89"}) {
    EXPECT_EQ(DataTransform::DecryptDES(bad, kKey, kIv), bad) << bad;
  }
}

TEST(DesText, WrongKeyFailsThePaddingCheck) {
  const std::string hex = "30E85D381F7F806867DAC53B1C50BC12";
  EXPECT_EQ(DataTransform::DecryptDES(hex, "87654321", kIv), hex);
  // A wrong vector spoils only the first block, so it shows when the padding lives there.
  EXPECT_EQ(DataTransform::DecryptDES("5829BC6376610989", kKey, "ABCDEFGH"), "5829BC6376610989");
}

TEST(DesText, NonAsciiBecomesQuestionMarks) {
  const std::string hex = DataTransform::EncryptDES("Héllo 中", kKey, kIv);
  EXPECT_EQ(hex, DataTransform::EncryptDES("H?llo ?", kKey, kIv));
  EXPECT_EQ(DataTransform::DecryptDES(hex, kKey, kIv), "H?llo ?");

  // Bytes above 127 in a decrypted text read back as "?".
  const auto cipher = util::crypto::DesCbcEncrypt(FromText(kKey), FromText(kIv), Bytes{'A', 0xFF, 0x80}, Padding::Pkcs7);
  ASSERT_TRUE(cipher.has_value());
  std::string cipherHex;
  for (const std::uint8_t b : *cipher) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02X", b);
    cipherHex += pair;
  }
  EXPECT_EQ(DataTransform::DecryptDES(cipherHex, kKey, kIv), "A??");
}

// The first use loads the providers; several threads racing into it must all get DES.
TEST(DesText, FirstUseFromManyThreads) {
  std::vector<std::string> results(8);
  std::vector<std::thread> threads;
  for (auto& r : results) threads.emplace_back([&r] { r = DataTransform::EncryptDES("HelloDES", kKey, kIv); });
  for (auto& t : threads) t.join();
  for (const auto& r : results) EXPECT_EQ(r, "30E85D381F7F806867DAC53B1C50BC12");
}

// Other code in the process relies on the default library context; single DES must not leak
// into it.
TEST(DesText, DefaultContextStaysWithoutLegacyProvider) {
  ASSERT_EQ(DataTransform::EncryptDES("", kKey, kIv), "5829BC6376610989");
  EXPECT_EQ(OSSL_PROVIDER_available(nullptr, "legacy"), 0);
  EVP_CIPHER* des = EVP_CIPHER_fetch(nullptr, "DES-CBC", nullptr);
  EXPECT_EQ(des, nullptr);
  EVP_CIPHER_free(des);
}

}  // namespace
