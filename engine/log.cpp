#include "engine/log.hpp"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace eng {
namespace {

std::mutex& LogMutex() {
  static std::mutex m;
  return m;
}
std::vector<LogCapture*>& Captures() {
  static std::vector<LogCapture*> c;
  return c;
}
bool g_quiet = false;

const char* LevelTag(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "INFO";
    case LogLevel::Warning: return "WARN";
    case LogLevel::Error: return "ERROR";
  }
  return "?";
}

}  // namespace

void Log(LogLevel level, std::string_view message) {
  std::lock_guard lock(LogMutex());
  for (LogCapture* c : Captures()) c->Add(level, message);
  if (g_quiet && level == LogLevel::Info) return;
  std::fprintf(stderr, "[%s] %.*s\n", LevelTag(level), static_cast<int>(message.size()),
               message.data());
}

void SetLogQuiet(bool quiet) {
  std::lock_guard lock(LogMutex());
  g_quiet = quiet;
}

LogCapture::LogCapture() {
  std::lock_guard lock(LogMutex());
  Captures().push_back(this);
}

LogCapture::~LogCapture() {
  std::lock_guard lock(LogMutex());
  auto& c = Captures();
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

void LogCapture::Add(LogLevel level, std::string_view text) {
  lines_.push_back({level, std::string(text)});
}

std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard lock(LogMutex());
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
