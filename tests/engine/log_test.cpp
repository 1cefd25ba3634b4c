// Text from outside put into a log line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/log.hpp"

namespace {

using namespace std::string_literals;

// Well-formed multi-byte text passes whole, while anything refused is escaped byte by byte. The c1
// case is valid UTF-8 for the control U+0085, yet both its bytes are escaped. The nul case needs
// the s suffix, or its text would end at the zero byte.
TEST(LogEscape, ControlsBackslashAndBrokenUtf8BecomeEscapes) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"plain https://a.b/c?d=e", "plain https://a.b/c?d=e"},
      {"彈珠天堂 €", "彈珠天堂 €"},
      {"line\nbreak\r\ttab", "line\\nbreak\\r\\ttab"},
      {"nul\0end"s, "nul\\x00end"},
      {"\x1b[31mred\x7f", "\\x1b[31mred\\x7f"},
      {"back\\slash", "back\\\\slash"},
      {"c1 \xc2\x85", "c1 \\xc2\\x85"},
      {"cut \xe5\xbd", "cut \\xe5\\xbd"},
      {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
      {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
  };
  for (const auto& c : cases) EXPECT_EQ(eng::EscapeForLog(c.in), c.out) << c.out;
}

TEST(LogConsole, LinesBelowTheLevelReachCapturesButNotTheConsole) {
  eng::LogCapture log;
  ::testing::internal::CaptureStderr();
  eng::SetLogConsoleLevel(eng::LogLevel::Error);
  eng::LogInfo("i");
  eng::LogWarning("w");
  eng::LogError("e");
  // Quiet takes over from the Error level set above: w2 reaches the console although w did not,
  // and i2 still stays off it.
  eng::SetLogQuiet(true);
  eng::LogInfo("i2");
  eng::LogWarning("w2");
  std::string console = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(console, "[ERROR] e\n[WARN] w2\n");
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"i", "w", "e", "i2", "w2"}));
}

TEST(LogWarningRun, TheFirstFewAreShownAndTheRestCounted) {
  for (int n : {0, 5, 6, 1000}) {
    eng::LogCapture log;
    {
      // The inner block destroys the run before the log is compared, since the closing line
      // carries a total known only at the end.
      eng::WarningRun run("FILE: f");
      for (int i = 1; i <= n; ++i) run.Warn("w" + std::to_string(i));
      EXPECT_EQ(run.count(), n);
    }
    std::vector<std::string> expected;
    for (int i = 1; i <= std::min(n, eng::WarningRun::kShown); ++i) expected.push_back("w" + std::to_string(i));
    // A run of exactly kShown warnings gets no closing line.
    if (n > eng::WarningRun::kShown)
      expected.push_back("FILE: f: " + std::to_string(n - eng::WarningRun::kShown) +
                         " more warnings like these not shown (" + std::to_string(n) + " in all)");
    EXPECT_EQ(log.Texts(), expected) << n;
    for (const eng::LogLine& l : log.Lines()) EXPECT_EQ(l.level, eng::LogLevel::Warning);
  }
}

}  // namespace
