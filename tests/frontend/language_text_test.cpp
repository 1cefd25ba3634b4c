// The language text format, without an engine.
#include <gtest/gtest.h>

#include "game/common/LanguageText.hpp"
#include "tests/support/case_name.hpp"

using language::ParseLanguageText;

namespace {

// Pairs a text with the complete map the parser must return for it, and the table below runs one
// test for each pair. The plain tests after it cover what a map can't show: file order, line
// numbers and whether a line had a colon. The last one covers the bar, which parsing leaves alone
// and a separate step turns into a line break.
struct FormatCase {
  // Serves twice: as the failure message and, through CaseName, as the name of the generated test.
  const char* what;
  const char* text;
  // Compared as a whole, so an extra entry fails the case just as a missing one does.
  std::map<std::string, std::string> entries;
};

class LanguageFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(LanguageFormat, GivesExactlyTheseEntries) {
  EXPECT_EQ(ParseLanguageText(GetParam().text), GetParam().entries) << GetParam().what;
}

// The byte-order mark is a literal of its own because A and B are hex digits: written in one
// piece, the escape \xBF would swallow the key's first letter.
INSTANTIATE_TEST_SUITE_P(
    Rules, LanguageFormat,
    ::testing::Values(
        FormatCase{"plain lines", "A:one\nB:two", {{"A", "one"}, {"B", "two"}}},
        FormatCase{"blank lines anywhere are skipped", "\n\nA:one\n\n\nB:two\n\n",
                   {{"A", "one"}, {"B", "two"}}},
        FormatCase{"a second colon ends the value", "Time:12:30:45", {{"Time", "12"}}},
        FormatCase{"CR LF keeps the carriage return in the value", "A:one\r\nB:two\r\n",
                   {{"A", "one\r"}, {"B", "two\r"}}},
        FormatCase{"spaces belong to key and value", " A :  one ", {{" A ", "  one "}}},
        FormatCase{"an empty value is a value", "A:", {{"A", ""}}},
        FormatCase{"the bar stays in the stored value", "A:one|two", {{"A", "one|two"}}},
        FormatCase{"full-width colon is not a separator", "A:金幣：100", {{"A", "金幣：100"}}},
        FormatCase{"nothing at all", "", {}},
        FormatCase{"a key given twice keeps the first", "A:one\nA:two", {{"A", "one"}}},
        FormatCase{"a line without colon is a key without text", "Lonely\nA:one",
                   {{"Lonely", ""}, {"A", "one"}}},
        FormatCase{"a byte-order mark is no part of the first key", "\xEF\xBB\xBF" "A:one\r\nB:two",
                   {{"A", "one\r"}, {"B", "two"}}},
        FormatCase{"only a leading byte-order mark is dropped", "A:one\n\xEF\xBB\xBF" "B:two",
                   {{"A", "one"}, {"\xEF\xBB\xBF" "B", "two"}}}),
    [](const auto& c) { return testsupport::CaseName(c.param.what); });

TEST(LanguageFormat, KeysMatchExactly) {
  auto map = ParseLanguageText("Title:x\n");
  EXPECT_EQ(map.count("Title"), 1u);
  EXPECT_EQ(map.count("title"), 0u);
  EXPECT_EQ(map.count("Title "), 0u);
}

TEST(LanguageFormat, EntriesKeepFileOrderLineNumbersAndMissingColons) {
  // Z is no hex digit, so here the mark and the key can share one literal.
  auto lines = language::ParseLanguageLines("\xEF\xBB\xBFZ:1\n\nA:2\nLonely\nM:3");
  ASSERT_EQ(lines.size(), 4u);
  // Z comes first although A sorts before it, so the order is that of the file; the byte-order
  // mark is gone from the key as well.
  EXPECT_EQ(lines[0].key, "Z");
  EXPECT_EQ(lines[3].key, "M");
  EXPECT_EQ(lines[2].line, 4);  // the blank line counts
  EXPECT_FALSE(lines[2].colon);
  EXPECT_TRUE(lines[3].colon);
}

TEST(LanguageFormat, BarBecomesLineBreakWhenShown) {
  // The bar at the end also becomes a line break, so nothing is trimmed.
  EXPECT_EQ(language::ExpandLineBreaks("16 BALLS|LINE|"), "16 BALLS\nLINE\n");
  EXPECT_EQ(language::ExpandLineBreaks("no bar"), "no bar");
}

}  // namespace
