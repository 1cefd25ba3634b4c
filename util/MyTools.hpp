#pragma once
// MyTools: epoch seconds to local date text, and 64-bit integers kept in the stored
// preferences as decimal text. Unlike the rest of the utility library, these pass a failure on
// to the caller as an exception: a wrong date or number is not something to guess around.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class MyTools {
 public:
  MyTools() = delete;

  /// Formats `recTime`, seconds since 1970-01-01 00:00:00 UTC (negative is before), as a moment
  /// in the process's local time zone, with that zone's daylight-saving rule for that date.
  /// The zone is read from TZ (or the system's default) on every call.
  ///
  /// `mode` is a C strftime pattern. The conversions one needs:
  ///   %Y year (e.g. 2024)  %m month 01-12  %d day 01-31
  ///   %H hour 00-23        %I hour 01-12   %p AM/PM
  ///   %M minute 00-59      %S second 00-60
  ///   %b / %B month name   %a / %A weekday name   %Z zone abbreviation   %% a "%"
  /// Any other character is copied as it is: "%Y-%m-%d %H:%M:%S" gives "1970-01-01 08:00:00".
  /// The pattern ends at a NUL character, if it holds one.
  /// Month and day names come from the LC_TIME locale of the process ("C", i.e. English,
  /// unless the program calls setlocale).
  ///
  /// A field width pads a conversion ("%10Y" gives "0000001970", "%_10Y" pads with spaces).
  ///
  /// Throws std::out_of_range when the moment lies outside years 1 to 9999, in UTC or in the
  /// local zone, or when the text would be longer than LongestText(pattern length), which only
  /// very wide fields reach ("%200000Y").
  static std::string ChangeTimeData(std::int64_t recTime, std::string_view mode);

  /// The longest text ChangeTimeData gives for a pattern of `patternLength` characters.
  static constexpr std::size_t LongestText(std::size_t patternLength) {
    return patternLength * 64 + 65536;
  }

  /// The string preference under `key` parsed as a decimal 64-bit integer: optional white space,
  /// an optional "+" or "-", digits, optional white space. Throws std::invalid_argument if the
  /// key is missing (it reads as "") or the text is no such number, std::out_of_range if the
  /// number does not fit in 64 bits.
  static std::int64_t GetLong(const std::string& key);

  /// Stores the decimal text of `value` as the string preference under `key`. Nothing is saved
  /// to disk here; the value goes out with the next eng::Prefs::Save().
  static void SetLong(const std::string& key, std::int64_t value);
};
