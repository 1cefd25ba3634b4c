#pragma once
// The debug log. The game's log lines are part of its observable behaviour, so tests can
// capture them with LogCapture while the normal sink keeps writing to the console.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

/// Writes one line at the given level. Safe from any thread.
void Log(LogLevel level, std::string_view message);
inline void LogInfo(std::string_view m) { Log(LogLevel::Info, m); }
inline void LogWarning(std::string_view m) { Log(LogLevel::Warning, m); }
inline void LogError(std::string_view m) { Log(LogLevel::Error, m); }

/// A line for whoever debugs the game rather than for its user (the ad SDKs' events, every text
/// key read, each press and change of play state): captured like any line, at its level, but
/// on the console only when the log is verbose (--verbose). The default console keeps what a
/// user needs: the game's warnings and errors, and what was stored where.
void LogDebug(LogLevel level, std::string_view message);
inline void DebugInfo(std::string_view m) { LogDebug(LogLevel::Info, m); }
inline void DebugWarning(std::string_view m) { LogDebug(LogLevel::Warning, m); }
inline void DebugError(std::string_view m) { LogDebug(LogLevel::Error, m); }

/// `text` made safe to put inside a log line: control characters (line breaks included), the
/// backslash and bytes that are not UTF-8 become escapes ("\n", "\\", "\x1b"), so text from
/// outside can neither forge a line nor hide a byte. Valid UTF-8 (Chinese included) stays.
std::string EscapeForLog(std::string_view text);
/// Whether `text` is well-formed UTF-8 throughout (a text from a file may not be).
bool IsUtf8(std::string_view text);

/// The warnings of one reading of one file, where a file can hold one fault per line or entry:
/// the first kShown are logged as they come, the rest only counted, and when the reading is
/// done (the run goes out of scope) one more line gives the count: "<subject>: 12 more warnings
/// like these not shown (17 in all)". So a broken file of millions of lines costs a few lines.
class WarningRun {
 public:
  static constexpr int kShown = 5;
  explicit WarningRun(std::string subject);
  ~WarningRun();
  WarningRun(const WarningRun&) = delete;
  WarningRun& operator=(const WarningRun&) = delete;

  void Warn(std::string_view message);
  /// Warnings so far, shown or not.
  long long count() const { return count_; }

 private:
  std::string subject_;
  long long count_ = 0;
};

/// Whether the console shows the debug lines (LogDebug) too: off on the desktop unless
/// --verbose, on in a page.
void SetLogVerbose(bool verbose);
/// Silences console output (the simulator and benchmarks log thousands of lines).
void SetLogQuiet(bool quiet);
/// Lines below `lowest` still reach captures but not the console: SetLogQuiet(true) is
/// LogLevel::Warning; the fuzzer, whose every short record is a warning, keeps only errors.
void SetLogConsoleLevel(LogLevel lowest);

struct LogLine {
  LogLevel level;
  std::string text;
};

/// While alive, records every logged line (in addition to the console). Nestable.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> Lines() const;
  std::vector<std::string> Texts() const;
  /// True if some line equals `text` exactly.
  bool Has(std::string_view text) const;
  /// Number of lines that equal `text` exactly.
  int Count(std::string_view text) const;
  /// True if some line contains `fragment`.
  bool HasFragment(std::string_view fragment) const;
  void Clear();

 private:
  friend void Log(LogLevel, std::string_view);
  friend void LogDebug(LogLevel, std::string_view);
  void Add(LogLevel level, std::string_view text);
  mutable std::vector<LogLine> lines_;
};

}  // namespace eng
