/*
 * Sends log lines to two places: live captures, which receive each one, and stderr, which gets
 * those that pass the level and verbosity filters. One mutex guards the capture list, the recorded
 * lines and both filter settings, so a line reaches the captures and the console as one step.
 * Escaping, UTF-8 checking and the capping of repeated warnings sit on top and hold no lock while
 * they call the logger.
 */
#include "engine/log.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <mutex>

#include "engine/internal/utf8.hpp"

namespace eng {
namespace {

std::mutex& LogMutex() {
  static std::mutex m;
  return m;
}
// Built on first use, so a capture or log line during another file's static initialisation finds
// the list ready.
std::vector<LogCapture*>& Captures() {
  static std::vector<LogCapture*> c;
  return c;
}
LogLevel g_lowest = LogLevel::Info;
#ifdef __EMSCRIPTEN__
// A page's console is its developer's (and the browser tests read the debug lines there).
bool g_verbose = true;
#else
bool g_verbose = false;
#endif

const char* LevelTag(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "INFO";
    case LogLevel::Warning: return "WARN";
    case LogLevel::Error: return "ERROR";
  }
  return "?";
}

// Under the log's lock.
void Print(LogLevel level, std::string_view message, bool debug) {
  // The two filters are independent: a debug warning needs both a low enough g_lowest and
  // g_verbose.
  if (level < g_lowest || (debug && !g_verbose)) return;
  // The explicit length is needed because a string_view need not end in a null byte.
  std::fprintf(stderr, "[%s] %.*s\n", LevelTag(level), static_cast<int>(message.size()),
               message.data());
}

}  // namespace

void Log(LogLevel level, std::string_view message) {
  std::lock_guard lock(LogMutex());
  for (LogCapture* c : Captures()) c->Add(level, message);
  Print(level, message, false);
}

void LogDebug(LogLevel level, std::string_view message) {
  std::lock_guard lock(LogMutex());
  for (LogCapture* c : Captures()) c->Add(level, message);
  Print(level, message, true);
}

namespace {

// Length of the well-formed UTF-8 sequence at the start of `s`, or 0.
size_t Utf8Length(std::string_view s) {
  char32_t cp = 0;
  const size_t n = internal::DecodeUtf8Char(s, cp);
  if (n == 0) return 0;
  // U+0085 arrives as the valid pair c2 85; returning 0 makes the caller escape c2, then 85 as a
  // stray byte, giving "\xc2\x85".
  if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return 0;  // controls, C1 ones too, are escaped
  return n;
}

void AppendEscape(std::string& out, unsigned char c) {
  static constexpr char kHex[] = "0123456789abcdef";
  switch (c) {
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    case '\\': out += "\\\\"; return;
    default: out += {'\\', 'x', kHex[c >> 4], kHex[c & 15]};
  }
}

}  // namespace

std::string EscapeForLog(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    // A backslash is forced down the escape path; left alone, a typed "\n" would look the same as
    // an escaped line break.
    size_t n = text[0] == '\\' ? 0 : Utf8Length(text);
    if (n == 0) {
      AppendEscape(out, static_cast<unsigned char>(text[0]));
      n = 1;
    } else {
      out.append(text.substr(0, n));
    }
    text.remove_prefix(n);
  }
  return out;
}

WarningRun::WarningRun(std::string subject) : subject_(std::move(subject)) {}

WarningRun::~WarningRun() {
  // Exactly kShown warnings were all printed, so no summary is due.
  if (count_ <= kShown) return;
  LogWarning(subject_ + ": " + std::to_string(count_ - kShown) + " more warnings like these not shown (" +
             std::to_string(count_) + " in all)");
}

void WarningRun::Warn(std::string_view message) {
  if (++count_ <= kShown) LogWarning(message);
}

// Unlike EscapeForLog this accepts control characters; empty text counts as valid.
bool IsUtf8(std::string_view text) {
  char32_t cp = 0;
  for (size_t n; !text.empty(); text.remove_prefix(n))
    if ((n = internal::DecodeUtf8Char(text, cp)) == 0) return false;
  return true;
}

// Passing false goes back to Info, whatever level was set before.
void SetLogQuiet(bool quiet) { SetLogConsoleLevel(quiet ? LogLevel::Warning : LogLevel::Info); }

void SetLogVerbose(bool verbose) {
  std::lock_guard lock(LogMutex());
  g_verbose = verbose;
}

void SetLogConsoleLevel(LogLevel lowest) {
  std::lock_guard lock(LogMutex());
  g_lowest = lowest;
}

LogCapture::LogCapture() {
  std::lock_guard lock(LogMutex());
  Captures().push_back(this);
}

LogCapture::~LogCapture() {
  std::lock_guard lock(LogMutex());
  auto& c = Captures();
  // Removal is by pointer, so captures may end in any order.
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

// The caller already holds the log's mutex; locking it again here would deadlock.
void LogCapture::Add(LogLevel level, std::string_view text) {
  lines_.push_back({level, std::string(text)});
}

std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard lock(LogMutex());
  // The copy is made before the lock is released, so callers can walk it while other threads log.
  return lines_;
}

std::vector<std::string> LogCapture::Texts() const {
  std::vector<std::string> out;
  for (const LogLine& l : Lines()) out.push_back(l.text);
  return out;
}

bool LogCapture::Has(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (const LogLine& l : Lines()) n += l.text == text ? 1 : 0;
  return n;
}

bool LogCapture::HasFragment(std::string_view fragment) const {
  for (const LogLine& l : Lines())
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}

void LogCapture::Clear() {
  std::lock_guard lock(LogMutex());
  lines_.clear();
}

}  // namespace eng
