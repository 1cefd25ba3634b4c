// Digests against the published vectors, in the letter case each function promises.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "util/DataTransform.hpp"

namespace {

using Vector = std::pair<std::string, std::string>;

// The comparison is on exact strings, so uppercase hex would fail. The last text is 56 bytes: with
// the padding byte and 8 length bytes it needs 65, which forces a second 64-byte block.
TEST(Sha1, Fips180Vectors_Lowercase) {
  const std::vector<Vector> vectors = {
      {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
  };
  for (const auto& [text, digest] : vectors) EXPECT_EQ(DataTransform::SHA1_Encrypt(text), digest) << text;
}

// Unlike SHA-1 above, the hex here must be uppercase. The 62- and 80-byte texts need two blocks
// once padded; the shorter ones fit in one.
TEST(Md5, Rfc1321Suite_Uppercase) {
  const std::vector<Vector> vectors = {
      {"", "D41D8CD98F00B204E9800998ECF8427E"},
      {"a", "0CC175B9C0F1B6A831C399E269772661"},
      {"abc", "900150983CD24FB0D6963F7D28E17F72"},
      {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
      {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "D174AB98D277D9F5A5611C2C9F419D9F"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57EDF4A22BE3C955AC49DA2E2107B67A"},
  };
  for (const auto& [text, digest] : vectors) EXPECT_EQ(DataTransform::EncryptMD5(text), digest) << text;
}

// Non-ASCII text is hashed as its UTF-8 bytes (E4 B8 AD E6 96 87), not as Big5 or UTF-16.
TEST(Digests, HashTheUtf8BytesOfTheText) {
  // The literal itself must reach the compiler as UTF-8, since the expected digests hold only for
  // those six bytes.
  EXPECT_EQ(DataTransform::SHA1_Encrypt("中文"), "7be2d2d20c106eee0836c9bc2b939890a78e8fb3");
  EXPECT_EQ(DataTransform::EncryptMD5("中文"), "A7BAC2239FCDCB3A067903D8077C4A07");
}

}  // namespace
