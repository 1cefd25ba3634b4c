// 64-bit values kept as decimal text in the string preferences.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/prefs.hpp"
#include "util/MyTools.hpp"

namespace {

// Checks that MyTools::SetLong and GetLong carry a 64-bit integer through the string preferences
// unchanged, and that GetLong parses strictly. Tests either write with SetLong and read back, or
// plant raw text with eng::Prefs::SetString and let GetLong parse it. Most share the key "k" in
// one store, so the fixture empties the store before and after each test.
class LongPrefs : public ::testing::Test {
 protected:
  void SetUp() override { eng::Prefs::DeleteAll(); }
  void TearDown() override { eng::Prefs::DeleteAll(); }
};

TEST_F(LongPrefs, RoundTripAtTheExtremes) {
  for (const std::int64_t v : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{1234567890123},
                               std::numeric_limits<std::int64_t>::max(),
                               std::numeric_limits<std::int64_t>::min()}) {
    MyTools::SetLong("k", v);
    EXPECT_EQ(MyTools::GetLong("k"), v);
  }
}

TEST_F(LongPrefs, StoredAsPlainDecimalText) {
  MyTools::SetLong("k", std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(eng::Prefs::GetString("k"), "-9223372036854775808");
}

// SetUp has emptied the store, so an absent key is told apart from a stored zero by the exception.
TEST_F(LongPrefs, MissingKeyRaises) {
  EXPECT_THROW(MyTools::GetLong("never set"), std::invalid_argument);
}

TEST_F(LongPrefs, AcceptsSignsAndSurroundingWhiteSpace) {
  const std::pair<const char*, std::int64_t> cases[] = {
      {" 42 ", 42}, {"+7", 7}, {"-0", 0}, {"\t-15\n", -15}, {"007", 7},
      {"+9223372036854775807", std::numeric_limits<std::int64_t>::max()}};
  for (const auto& [text, value] : cases) {
    eng::Prefs::SetString("k", text);
    EXPECT_EQ(MyTools::GetLong("k"), value) << text;
  }
}

TEST_F(LongPrefs, RejectsTextThatIsNoDecimalInteger) {
  // The last entry is two full-width digits, which are not ASCII digits and must be refused too.
  for (const char* text : {"", " ", "abc", "1.5", "1,000", "1 000", "+-1", "--1", "++1", "-", "+",
                           "0x10", "12a", "１２"}) {
    eng::Prefs::SetString("k", text);
    EXPECT_THROW(MyTools::GetLong("k"), std::invalid_argument) << text;
  }
}

TEST_F(LongPrefs, RejectsNumbersBeyond64Bits) {
  // The first two lie one past each end of the range. They are well-formed numbers, hence a
  // different exception from malformed text.
  for (const char* text : {"9223372036854775808", "-9223372036854775809", "99999999999999999999"}) {
    eng::Prefs::SetString("k", text);
    EXPECT_THROW(MyTools::GetLong("k"), std::out_of_range) << text;
  }
}

}  // namespace
