// Epoch seconds to local date text. Each test sets the zone it needs through TZ, using POSIX
// zone rules where possible so no zone database is needed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>

#include "util/MyTools.hpp"

namespace {

// Exercises MyTools::ChangeTimeData, which turns seconds since 1970 into local date text by a
// strftime-style pattern. The zone is process-wide state, so the fixture saves TZ, each test picks
// its zone with UseZone before converting, and TearDown restores it. The cases cover zones and
// daylight saving, the pattern language, the limits of the calendar and oversized field widths.
constexpr const char* kPattern = "%Y-%m-%d %H:%M:%S";

class TimeText : public ::testing::Test {
 protected:
  void SetUp() override {
    // The value is copied because a later setenv may invalidate the pointer from getenv. An unset
    // TZ leaves saved_ empty, which TearDown tells apart from a TZ set to empty text.
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
  }
  void TearDown() override {
    if (saved_) setenv("TZ", saved_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  static void UseZone(const char* tz) {
    setenv("TZ", tz, 1);
    // localtime_r need not reread TZ by itself, so the change is applied explicitly.
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

TEST_F(TimeText, EpochInZoneEightHoursEast) {
  // POSIX offsets count hours west of Greenwich, so -8 means eight hours east.
  UseZone("TST-8");
  EXPECT_EQ(MyTools::ChangeTimeData(0, kPattern), "1970-01-01 08:00:00");
}

TEST_F(TimeText, NegativeCountIsBefore1970) {
  UseZone("UTC0");
  EXPECT_EQ(MyTools::ChangeTimeData(-1, kPattern), "1969-12-31 23:59:59");
  EXPECT_EQ(MyTools::ChangeTimeData(-86400 * 365, kPattern), "1969-01-01 00:00:00");
}

TEST_F(TimeText, DaylightSavingFollowsTheDate) {
  // Summer time runs from the last Sunday of March to the last Sunday of October, so noon UTC is
  // 13:00 in January and 14:00 in July.
  UseZone("CET-1CEST,M3.5.0,M10.5.0/3");
  EXPECT_EQ(MyTools::ChangeTimeData(1705320000, kPattern), "2024-01-15 13:00:00");  // 12:00 UTC
  EXPECT_EQ(MyTools::ChangeTimeData(1721044800, kPattern), "2024-07-15 14:00:00");  // 12:00 UTC
}

TEST_F(TimeText, NamedZoneWhenTheDatabaseIsInstalled) {
  UseZone("Asia/Taipei");
  std::tm probe{};
  const std::time_t zero = 0;
  localtime_r(&zero, &probe);
  // An unknown zone name is commonly treated as UTC, which shows here as an offset other than
  // 28800.
  if (probe.tm_gmtoff != 8 * 3600) GTEST_SKIP() << "no zone database for Asia/Taipei";
  EXPECT_EQ(MyTools::ChangeTimeData(0, kPattern), "1970-01-01 08:00:00");
}

TEST_F(TimeText, PatternLanguage) {
  UseZone("UTC0");
  EXPECT_EQ(MyTools::ChangeTimeData(0, "%A %d %B %Y, %I:%M %p"), "Thursday 01 January 1970, 12:00 AM");
  EXPECT_EQ(MyTools::ChangeTimeData(0, "no conversions"), "no conversions");
  EXPECT_EQ(MyTools::ChangeTimeData(0, ""), "");
  EXPECT_EQ(MyTools::ChangeTimeData(0, "100%%"), "100%");
  // The explicit lengths keep the embedded zero inside the view; formatting stops there, as with a
  // C string.
  EXPECT_EQ(MyTools::ChangeTimeData(0, std::string_view("%Y\0%m", 5)), "1970");
  EXPECT_EQ(MyTools::ChangeTimeData(0, std::string_view("\0%Y", 3)), "");
  std::string longPattern;
  for (int i = 0; i < 500; ++i) longPattern += "%Y-%m-%d ";
  // Each repeat yields ten date characters and a space, 5500 in all.
  EXPECT_EQ(MyTools::ChangeTimeData(0, longPattern).size(), 500u * 11);
}

TEST_F(TimeText, CalendarEndsInclusiveBeyondThrows) {
  UseZone("UTC0");
  EXPECT_EQ(MyTools::ChangeTimeData(253402300799, kPattern), "9999-12-31 23:59:59");
  // This is the first second of year 1. The pattern omits the year, so the padding of a one-digit
  // year does not matter.
  EXPECT_EQ(MyTools::ChangeTimeData(-62135596800, "%m-%d %H:%M:%S"), "01-01 00:00:00");
  EXPECT_THROW(MyTools::ChangeTimeData(253402300800, kPattern), std::out_of_range);
  EXPECT_THROW(MyTools::ChangeTimeData(-62135596801, kPattern), std::out_of_range);
  EXPECT_THROW(MyTools::ChangeTimeData(INT64_MAX, kPattern), std::out_of_range);
  EXPECT_THROW(MyTools::ChangeTimeData(INT64_MIN, kPattern), std::out_of_range);
}

// The last second of 9999 in UTC is already in year 10000 eight hours east.
TEST_F(TimeText, LocalZonePastYear9999Throws) {
  UseZone("TST-8");
  EXPECT_THROW(MyTools::ChangeTimeData(253402300799, kPattern), std::out_of_range);
  EXPECT_EQ(MyTools::ChangeTimeData(253402300799 - 8 * 3600, kPattern), "9999-12-31 23:59:59");
}

// A field width pads the field; one wider than any text the header allows is refused with the
// one exception it names, whatever else surrounds it.
TEST_F(TimeText, FieldWidthsPadAndTooWideIsOutOfRange) {
  UseZone("UTC0");
  EXPECT_EQ(MyTools::ChangeTimeData(0, "%10Y"), "0000001970");
  EXPECT_EQ(MyTools::ChangeTimeData(0, "%_6m|"), "     1|");
  const std::string wide = MyTools::ChangeTimeData(0, "%20000Y");
  EXPECT_EQ(wide.size(), 20000u);
  EXPECT_EQ(wide.substr(wide.size() - 5), "01970");
  // The third width does not even fit a 64-bit integer, and the others are surrounded by ordinary
  // text or conversions.
  for (const char* pattern :
       {"%200000Y", "%2147483647Y", "a%99999999999999999999Hb", "%Y %_999999d"}) {
    // out_of_range derives from std::exception, so its handler has to come first; the second one
    // reports a wrong exception type.
    try {
      MyTools::ChangeTimeData(0, pattern);
      ADD_FAILURE() << pattern << " formatted";
    } catch (const std::out_of_range&) {
    } catch (const std::exception& e) {
      ADD_FAILURE() << pattern << ": " << e.what();
    }
  }
  // The pattern is 10 characters long, hence the argument; the two widths add up to 65008.
  EXPECT_LE(MyTools::ChangeTimeData(0, "%65000Y%8Y").size(), MyTools::LongestText(10));
}

}  // namespace
