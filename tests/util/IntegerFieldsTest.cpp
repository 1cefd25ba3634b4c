// Integer and decimal-digit fields of the byte records: exact bytes written, values read back,
// and the "too short: leave it alone" rule that lets a caller wait for more data.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "engine/log.hpp"
#include "util/DataTransform.hpp"

namespace {

// One row of the writer table: `write` appends a field and `expected` holds just that field's
// bytes, without what was in the list before.
struct WriteCase {
  std::string name;
  std::function<void(ByteList&)> write;
  ByteList expected;
};

class IntegerWriters : public ::testing::TestWithParam<WriteCase> {};

TEST_P(IntegerWriters, AppendExactBytesAfterExistingOnes) {
  // The byte already present shows that a writer appends rather than clears or overwrites. For a
  // row expecting nothing, the list must still be exactly this one byte.
  ByteList list{0xAA};
  GetParam().write(list);
  ByteList expected{0xAA};
  expected.insert(expected.end(), GetParam().expected.begin(), GetParam().expected.end());
  EXPECT_EQ(list, expected);
}

// Copies the characters without a terminator, so "00042" gives five bytes.
ByteList Ascii(const std::string& s) { return ByteList(s.begin(), s.end()); }

// Binary fields are little-endian. A sized field keeps the low bytes, so 0x12345 in two bytes is
// 45 23 and the 01 is lost; beyond four bytes it is filled with zeros, not with the sign. Decimal
// fields are padded on the left of the whole text, sign included, so -5 in width 4 is "00-5", and
// a number wider than its field is not cut.
INSTANTIATE_TEST_SUITE_P(
    Table, IntegerWriters,
    ::testing::Values(
        WriteCase{"Int1", [](ByteList& l) { DataTransform::Add_Int(l, 1); }, {1, 0, 0, 0}},
        WriteCase{"IntMinus2", [](ByteList& l) { DataTransform::Add_Int(l, -2); }, {0xFE, 0xFF, 0xFF, 0xFF}},
        WriteCase{"LongMin", [](ByteList& l) { DataTransform::Add_Long(l, std::numeric_limits<std::int64_t>::min()); },
                  {0, 0, 0, 0, 0, 0, 0, 0x80}},
        WriteCase{"LongMixed", [](ByteList& l) { DataTransform::Add_Long(l, 0x0102030405060708); },
                  {8, 7, 6, 5, 4, 3, 2, 1}},
        WriteCase{"Bits2OfWiderNumber", [](ByteList& l) { DataTransform::addBytesBitNumber(l, 2, 0x12345); }, {0x45, 0x23}},
        WriteCase{"Bits6OfMinus1ZeroFilled", [](ByteList& l) { DataTransform::addBytesBitNumber(l, 6, -1); },
                  {0xFF, 0xFF, 0xFF, 0xFF, 0, 0}},
        WriteCase{"Bits0", [](ByteList& l) { DataTransform::addBytesBitNumber(l, 0, 7); }, {}},
        WriteCase{"DigitsPadded", [](ByteList& l) { DataTransform::Add_AssciiNumber(l, 5, 42); }, Ascii("00042")},
        WriteCase{"DigitsTooLongKeptWhole", [](ByteList& l) { DataTransform::Add_AssciiNumber(l, 2, 123); }, Ascii("123")},
        WriteCase{"DigitsZerosBeforeSign", [](ByteList& l) { DataTransform::Add_AssciiNumber(l, 4, -5); }, Ascii("00-5")},
        WriteCase{"DigitsIntMin", [](ByteList& l) { DataTransform::Add_AssciiNumber(l, 0, std::numeric_limits<std::int32_t>::min()); },
                  Ascii("-2147483648")},
        WriteCase{"NegativeSizesWriteNothing", [](ByteList& l) {
                    // Both calls run on the same list, so a byte written by either one fails the
                    // row.
                    DataTransform::addBytesBitNumber(l, -3, 1);
                    DataTransform::Add_String(l, -1, "abc");
                  }, {}}),
    [](const auto& c) { return c.param.name; });

// One row of the reader table. Each reader's result is widened to 64 bits so that signed and
// unsigned readers share one type; `consumed` is how many bytes must leave the front and may not
// exceed the input's size.
struct ReadCase {
  std::string name;
  ByteList input;
  std::function<std::int64_t(ByteList&)> read;
  std::int64_t expected;
  std::size_t consumed;
};

class IntegerReaders : public ::testing::TestWithParam<ReadCase> {};

// Checks value and consumption together, since a reader that returns the right number but removes
// too few or too many bytes would misalign each later field.
TEST_P(IntegerReaders, ReadValueAndRemoveExactlyTheField) {
  const ReadCase& c = GetParam();
  ByteList list = c.input;
  list.push_back(0x5A);  // the next field must survive the read
  EXPECT_EQ(c.read(list), c.expected);
  // What should remain is the input after the consumed bytes, then the marker: for the skip of 2
  // over {1, 2, 3} that is {3, 0x5A}.
  ByteList rest(c.input.begin() + static_cast<std::ptrdiff_t>(c.consumed), c.input.end());
  rest.push_back(0x5A);
  EXPECT_EQ(list, rest);
}

// Digit bytes are not validated: each has 48 subtracted and wraps as a byte. A space gives 32 - 48
// = 240, so " 1" reads as 240 * 10 + 1 = 2401, and '-' gives 253, so "-1" reads as 2531. The total
// wraps at 32 bits, which turns 4294967297 into 1. The unsigned long is shifted down by 32 before
// widening, so a sign-extending reader would show up as a negative number.
INSTANTIATE_TEST_SUITE_P(
    Table, IntegerReaders,
    ::testing::Values(
        ReadCase{"Int1", {1, 0, 0, 0}, [](ByteList& l) { return DataTransform::Get_Int(l); }, 1, 4},
        ReadCase{"IntMinus2", {0xFE, 0xFF, 0xFF, 0xFF}, [](ByteList& l) { return DataTransform::Get_Int(l); }, -2, 4},
        ReadCase{"UIntOfMinus2", {0xFE, 0xFF, 0xFF, 0xFF}, [](ByteList& l) { return DataTransform::Get_uInt(l); },
                 4294967294LL, 4},
        ReadCase{"LongMin", {0, 0, 0, 0, 0, 0, 0, 0x80}, [](ByteList& l) { return DataTransform::Get_Long(l); },
                 std::numeric_limits<std::int64_t>::min(), 8},
        ReadCase{"ULongHighBit", {0xFF, 0, 0, 0, 0, 0, 0, 0x80},
                 [](ByteList& l) { return static_cast<std::int64_t>(DataTransform::Get_uLong(l) >> 32); }, 0x80000000LL, 8},
        ReadCase{"Bits2NeverNegative", {0xFF, 0xFF}, [](ByteList& l) { return DataTransform::getBytesBitNumber(l, 2); }, 65535, 2},
        ReadCase{"Bits4Signed", {0xFF, 0xFF, 0xFF, 0xFF}, [](ByteList& l) { return DataTransform::getBytesBitNumber(l, 4); }, -1, 4},
        ReadCase{"Bits0", {9}, [](ByteList& l) { return DataTransform::getBytesBitNumber(l, 0); }, 0, 0},
        ReadCase{"Bits6ExtraBytesIgnored", {1, 0, 0, 0, 0xEE, 0xEE},
                 [](ByteList& l) { return DataTransform::getBytesBitNumber(l, 6); }, 1, 6},
        ReadCase{"Digits042", {'0', '4', '2'}, [](ByteList& l) { return DataTransform::getBytesAssciiNumber(l, 3); }, 42, 3},
        ReadCase{"DigitsSpaceCounts240", {' ', '1'}, [](ByteList& l) { return DataTransform::getBytesAssciiNumber(l, 2); },
                 2401, 2},
        ReadCase{"DigitsTenWrapIn32Bits", {'4', '2', '9', '4', '9', '6', '7', '2', '9', '7'},
                 [](ByteList& l) { return DataTransform::getBytesAssciiNumber(l, 10); }, 1, 10},
        ReadCase{"DigitsMinusSignByteWraps", {'-', '1'}, [](ByteList& l) { return DataTransform::getBytesAssciiNumber(l, 2); },
                 2531, 2},
        ReadCase{"MoveSkipsField", {1, 2, 3}, [](ByteList& l) { DataTransform::Move_Position(l, 2); return 0; }, 0, 2}),
    [](const auto& c) { return c.param.name; });

// Fields carry no type or length, so the reads must follow the order and widths of the writes.
TEST(IntegerRoundTrip, ExtremesSurviveWriteThenRead) {
  ByteList list;
  DataTransform::Add_Int(list, std::numeric_limits<std::int32_t>::min());
  DataTransform::Add_Int(list, std::numeric_limits<std::int32_t>::max());
  DataTransform::Add_Long(list, std::numeric_limits<std::int64_t>::min());
  DataTransform::Add_Long(list, std::numeric_limits<std::int64_t>::max());
  // The largest 32-bit value has exactly ten digits, so width 10 adds no padding and the reader
  // must ask for the same ten.
  DataTransform::Add_AssciiNumber(list, 10, 2147483647);
  EXPECT_EQ(DataTransform::Get_Int(list), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(DataTransform::Get_Int(list), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(DataTransform::Get_Long(list), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(DataTransform::Get_Long(list), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(DataTransform::getBytesAssciiNumber(list, 10), 2147483647);
  // All 34 bytes (4 + 4 + 8 + 8 + 10) must be gone.
  EXPECT_TRUE(list.empty());
}

// A short list must come back untouched with the documented log line, so a stream reader can
// retry once more bytes arrived.
TEST(ShortList, ReadersLeaveListAndLog) {
  const ByteList three{1, 2, 3};
  const ByteList seven{1, 2, 3, 4, 5, 6, 7};
  // The capture has to exist before the reads whose lines it counts.
  eng::LogCapture log;

  ByteList list = three;
  // Zero is also a valid field value, so the result alone does not reveal a short list; the
  // unchanged list does.
  EXPECT_EQ(DataTransform::Get_Int(list), 0);
  EXPECT_EQ(DataTransform::Get_uInt(list), 0u);
  EXPECT_EQ(list, three);
  // One line from the signed reader and one from the unsigned.
  EXPECT_EQ(log.Count("資料長皮不足4byte!"), 2);

  // Seven bytes is one short of a long, the closest case to the limit.
  list = seven;
  EXPECT_EQ(DataTransform::Get_Long(list), 0);
  EXPECT_EQ(DataTransform::Get_uLong(list), 0u);
  EXPECT_EQ(list, seven);
  EXPECT_EQ(log.Count("資料長皮不足8byte!"), 2);

  list = three;
  EXPECT_EQ(DataTransform::getBytesBitNumber(list, 4), 0);
  EXPECT_EQ(list, three);
  // The sized reader's message also names the bytes held and the bytes asked for.
  EXPECT_TRUE(log.Has("資料長皮不足!arrData.Count=3 numSize:4"));
}

// The digit reader has no short-data rule of its own; reading past the end would be reading
// foreign memory, so it behaves like its siblings.
TEST(ShortList, DigitReaderDoesNotReadPastTheEnd) {
  eng::LogCapture log;
  ByteList list{'1', '2'};
  // One digit is missing; the two present must not be read as 12.
  EXPECT_EQ(DataTransform::getBytesAssciiNumber(list, 3), 0);
  EXPECT_EQ(list, (ByteList{'1', '2'}));
  EXPECT_TRUE(log.Has("資料長皮不足!arrData.Count=2 numSize:3"));
}

// Skipping differs from the readers: asked for 5 of 2 bytes, it drops what is there instead of
// leaving it, so a caller cannot simply retry after more data arrives.
TEST(ShortList, SkipPastTheEndEmptiesTheList) {
  eng::LogCapture log;
  ByteList list{1, 2};
  DataTransform::Move_Position(list, 5);
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(log.HasFragment("Move_Position"));
}

}  // namespace
