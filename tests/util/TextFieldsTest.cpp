// Fixed-width text fields: Big5 (code page 950) and UTF-8, padding, cutting, and what happens
// to text the encodings cannot carry.
#include <gtest/gtest.h>

#include <string>

#include "engine/log.hpp"
#include "util/DataTransform.hpp"

namespace {

// Pins down how DataTransform writes text into byte fields of a given size and reads it back.
// Writer and reader cases are tables whose rows each become a test named after the row, so names
// must be unique within a table and hold only letters, digits or underscores. Readers take their
// bytes off the front of the list, so the tests also check what is left behind.
ByteList Bytes(std::string_view s) { return ByteList(s.begin(), s.end()); }

struct WriteCase {
  std::string name;
  int strSize;
  std::string text;
  ByteList expected;
};

class Big5Writer : public ::testing::TestWithParam<WriteCase> {};

TEST_P(Big5Writer, AppendsExactlyStrSizeBytes) {
  ByteList list;
  DataTransform::Add_String(list, GetParam().strSize, GetParam().text);
  EXPECT_EQ(list, GetParam().expected);
}

// 中文 takes four bytes, A4 A4 A4 E5, so a size of 3 keeps the lone lead byte A4 instead of
// replacing it with padding. A character Big5 lacks costs one question mark however many UTF-8
// bytes it had, and so does the unfinished pair E4 B8. The literal after \xFF is split because the
// hex escape would otherwise take in the letter b.
INSTANTIATE_TEST_SUITE_P(
    Table, Big5Writer,
    ::testing::Values(
        WriteCase{"PaddedWithZeros", 6, "中文", {0xA4, 0xA4, 0xA4, 0xE5, 0, 0}},
        WriteCase{"CutInsideTwoByteCharacter", 3, "中文", {0xA4, 0xA4, 0xA4}},
        WriteCase{"ExactFit", 4, "a這b", {'a', 0xB3, 0x6F, 'b'}},
        WriteCase{"EmptyTextIsAllZeros", 2, "", {0, 0}},
        WriteCase{"SizeZeroWritesNothing", 0, "abc", {}},
        WriteCase{"CharactersBig5LacksBecomeQuestionMarks", 6, "a😀é€", {'a', '?', '?', 0xA3, 0xE1, 0}},
        WriteCase{"InvalidUtf8BecomesQuestionMark", 4, "a\xFF" "b\xE4\xB8", {'a', '?', 'b', '?'}}),
    [](const auto& c) { return c.param.name; });

TEST(Big5Length, IsTheSizeThatHoldsTheTextWhole) {
  for (const std::string text : {"", "abc", "中文abc", "讀取之字串長度太長了!!", "x😀y"}) {
    const int size = DataTransform::Get_StringLength(text);
    ByteList list;
    DataTransform::Add_String(list, size, text);
    // With an exact size the field holds no zero of its own, so a reader that also removed a
    // terminator would eat this byte.
    list.push_back(0);  // a following field that starts with a zero byte
    const std::string expected = text == "x😀y" ? "x?y" : text;
    EXPECT_EQ(DataTransform::Get_String(list, size), expected) << text;
    EXPECT_EQ(list, ByteList{0}) << text;
  }
  // The round trip above would also pass with a size that is too large, as padding is dropped on
  // reading. This fixes the exact count: 2 + 2 + 3 = 7.
  EXPECT_EQ(DataTransform::Get_StringLength("中文abc"), 7);
}

struct ReadCase {
  std::string name;
  bool utf8;
  ByteList field;
  std::string expected;
};

class TextReaders : public ::testing::TestWithParam<ReadCase> {};

TEST_P(TextReaders, DecodeUpToFirstZeroAndRemoveWholeField) {
  const ReadCase& c = GetParam();
  ByteList list = c.field;
  list.push_back('N');  // next field
  const int size = static_cast<int>(c.field.size());
  const std::string text = c.utf8 ? DataTransform::Get_StringUTF8(list, size)
                                  : DataTransform::Get_String(list, size);
  EXPECT_EQ(text, c.expected);
  EXPECT_EQ(list, ByteList{'N'});
}

// 0A cannot be a Big5 trail byte, so only the lead byte turns into a question mark and the newline
// survives. In UTF-8 a valid but unfinished start such as E4 B8 gives one mark, while overlong,
// surrogate and too-large sequences give one mark per byte.
INSTANTIATE_TEST_SUITE_P(
    Table, TextReaders,
    ::testing::Values(
        ReadCase{"Big5Padded", false, {0xA4, 0xA4, 0xA4, 0xE5, 0, 0}, "中文"},
        ReadCase{"Big5StopsAtFirstZero", false, {'a', 'b', 0, 'c'}, "ab"},
        ReadCase{"Big5AllZeros", false, {0, 0, 0}, ""},
        ReadCase{"Big5Empty", false, {}, ""},
        ReadCase{"Big5CutCharacterAtEnd", false, {0xA4, 0xA4, 0xA4}, "中?"},
        ReadCase{"Big5BadTrailByte", false, {0xA4, 0x0A, 'x'}, "?\nx"},
        ReadCase{"Big5StrayHighByte", false, {'a', 0xFF, 'b'}, "a?b"},
        ReadCase{"Utf8Padded", true, {0xE4, 0xB8, 0xAD, 0xE6, 0x96, 0x87, 0}, "中文"},
        ReadCase{"Utf8AllZeros", true, {0, 0}, ""},
        ReadCase{"Utf8CutCharacterAtEnd", true, {'a', 0xE4, 0xB8}, "a?"},
        ReadCase{"Utf8StrayContinuation", true, {'a', 0x80, 'b'}, "a?b"},
        ReadCase{"Utf8Overlong", true, {0xC0, 0xAF}, "??"},
        ReadCase{"Utf8Surrogate", true, {0xED, 0xA0, 0x80}, "???"},
        ReadCase{"Utf8AboveUnicode", true, {0xF4, 0x90, 0x80, 0x80}, "????"}),
    [](const auto& c) { return c.param.name; });

TEST(TextReaders, ShortListIsLeftAloneAndLogged) {
  eng::LogCapture log;
  // Three bytes against a requested four: the first call must leave them all in place, so the
  // second reader meets the same short list and logs the second message.
  ByteList list{'a', 'b', 'c'};
  EXPECT_EQ(DataTransform::Get_String(list, 4), "");
  EXPECT_EQ(DataTransform::Get_StringUTF8(list, 4), "");
  EXPECT_EQ(list, Bytes("abc"));
  EXPECT_EQ(log.Count("讀取之字串長度太長了!!"), 2);
}

}  // namespace
