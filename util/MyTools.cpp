#include "util/MyTools.hpp"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <stdexcept>
#include <vector>

#include "engine/prefs.hpp"

namespace {

// 0001-01-01T00:00:00Z and 9999-12-31T23:59:59Z, the ends of the calendar the dates live in.
constexpr std::int64_t kFirstSecond = -62135596800;
constexpr std::int64_t kLastSecond = 253402300799;
constexpr int kTmYearBase = 1900;

std::tm ToLocalTime(std::int64_t recTime) {
  if (recTime < kFirstSecond || recTime > kLastSecond)
    throw std::out_of_range("ChangeTimeData: " + std::to_string(recTime) +
                            " s lies outside years 1 to 9999");
  // localtime_r is not required to look at TZ again; the device's zone may have changed.
  tzset();
  const std::time_t moment = static_cast<std::time_t>(recTime);
  std::tm local{};
  if (localtime_r(&moment, &local) == nullptr)
    throw std::out_of_range("ChangeTimeData: cannot convert " + std::to_string(recTime));
  const long long year = static_cast<long long>(local.tm_year) + kTmYearBase;
  if (year < 1 || year > 9999)
    throw std::out_of_range("ChangeTimeData: " + std::to_string(recTime) +
                            " s is outside years 1 to 9999 in the local zone");
  return local;
}

// strftime answers 0 both for "buffer too small" and for an empty result. A trailing sentinel
// character makes every successful result non-empty, so 0 always means "grow the buffer".
// Only a field width makes a conversion long ("%20000Y" pads to 20000 characters); past
// MyTools::LongestText the pattern is refused rather than given ever more memory.
std::string Format(const std::tm& local, std::string_view mode) {
  // A C pattern ends at its first NUL; cutting it there keeps the sentinel in view.
  const std::string pattern = std::string(mode.substr(0, mode.find('\0'))) + " ";
  const std::size_t limit = MyTools::LongestText(pattern.size() - 1) + 1;
  std::vector<char> buffer(std::min(pattern.size() * 4 + 64, limit));
  for (;;) {
    const std::size_t n = std::strftime(buffer.data(), buffer.size(), pattern.c_str(), &local);
    if (n > 0) return std::string(buffer.data(), n - 1);
    if (buffer.size() >= limit)
      throw std::out_of_range("ChangeTimeData: the pattern asks for more than " +
                              std::to_string(limit - 1) + " characters");
    buffer.resize(std::min(buffer.size() * 2, limit));
  }
}

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::int64_t ParseLong(const std::string& key, const std::string& stored) {
  std::string_view text = Trim(stored);
  // from_chars takes a "-" but not a "+"; accept "+" here, and never "+-" or "++".
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') text = "x";
  }
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc::result_out_of_range)
    throw std::out_of_range("GetLong: \"" + stored + "\" under \"" + key + "\" exceeds 64 bits");
  if (ec != std::errc() || end != text.data() + text.size())
    throw std::invalid_argument("GetLong: \"" + stored + "\" under \"" + key +
                                "\" is no decimal integer");
  return value;
}

}  // namespace

std::string MyTools::ChangeTimeData(std::int64_t recTime, std::string_view mode) {
  return Format(ToLocalTime(recTime), mode);
}

std::int64_t MyTools::GetLong(const std::string& key) {
  return ParseLong(key, eng::Prefs::GetString(key, ""));
}

void MyTools::SetLong(const std::string& key, std::int64_t value) {
  eng::Prefs::SetString(key, std::to_string(value));
}
