// Which addresses the platform hands to the browser, and how a refusal is logged.
#include <gtest/gtest.h>

#include <string>

#include "engine/app.hpp"
#include "engine/log.hpp"
#include "tests/engine/probe.hpp"

namespace {

using namespace std::string_literals;

// Each case pairs an address with the answer OpenURL must give: http or https with a real host
// passes, while other schemes, a missing host, broken brackets and forbidden characters are
// refused. The two tests after it look at what a refusal leaves in the log, where control bytes
// are escaped and overlong addresses cut, so that one refusal stays one line.
TEST_F(EngineTest, OnlyWellFormedWebAddressesAreOpened) {
  struct Case {
    std::string url;
    bool opened;
  } cases[] = {
      {"https://example.com", true},
      {"https://example.com/a?b=c#d", true},
      {"http://example.com:8080/", true},
      {"https://user@example.com/", true},
      {"https://[::1]/", true},
      {"https://例子.台灣/頁", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"", false},
      {"HTTPS-ish://x", false},
      {"https://", false},
      {"http://", false},
      {"https:///path", false},
      {"https://?q", false},
      {"https://#top", false},
      {"https://:443/", false},
      {"https://user@/", false},
      {"https://[]/", false},
      {"https://[::1/", false},
      {"https://a.com\0.evil"s, false},
      {"https://a.com/\x1b[31m", false},
      {"https://a.com/\x7f", false},
      {"https://a.com/\r\nX", false},
      {"https://a.com/\tb", false},
      {"https://a.com/ b", false},
      {"https://a.com/\"b", false},
      {"https://a.com/<b>", false},
  };
  for (const auto& c : cases) EXPECT_EQ(eng::Platform::OpenURL(c.url), c.opened) << c.url;
}

TEST_F(EngineTest, RefusedAddressIsLoggedOnOneEscapedLine) {
  eng::LogCapture log;
  // The newline is followed by text shaped like a log entry of its own; written raw, it would read
  // as a second, successful open.
  EXPECT_FALSE(eng::Platform::OpenURL("https://a.com/\n[INFO] PLATFORM: open x\0y\\z"s));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, eng::LogLevel::Warning);
  EXPECT_EQ(log.Lines()[0].text,
            "PLATFORM: refusing to open 'https://a.com/\\n[INFO] PLATFORM: open x\\x00y\\\\z': "
            "control character in the address");
  // Drops the first refusal, so the check below looks at the second call alone.
  log.Clear();
  EXPECT_FALSE(eng::Platform::OpenURL("https://"));
  EXPECT_TRUE(log.Has("PLATFORM: refusing to open 'https://': no host in the address"));
}

// An address longer than a browser keeps is refused on one short line, and never logged as opened.
TEST_F(EngineTest, OverlongAddressIsRefusedOnOneShortLine) {
  const std::string head = "https://example.com/";
  // The head is 20 bytes, so 2028 letters bring the address to exactly the limit of 2048, which
  // still passes.
  const std::string longest = head + std::string(eng::Platform::kMaxAddressBytes - head.size(), 'a');
  EXPECT_TRUE(eng::Platform::OpenURL(longest));
  // One byte over the limit, then 10 MiB: the log line must stay equally short for both.
  for (size_t size : {eng::Platform::kMaxAddressBytes + 1, size_t{10} << 20}) {
    eng::LogCapture log;
    EXPECT_FALSE(eng::Platform::OpenURL(head + std::string(size - head.size(), 'a'))) << size;
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string line = log.Lines()[0].text;
    EXPECT_EQ(line, "PLATFORM: refusing to open '" + head + std::string(100, 'a') + "...' (" +
                        std::to_string(size) + " bytes): longer than the 2048 bytes of a web address");
  }
}

}  // namespace
