#include "engine/prefs.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <variant>

#include "engine/json.hpp"
#include "engine/log.hpp"
#include "engine/platform/prefs_store.hpp"

namespace eng {
namespace {

using Value = std::variant<int, std::string>;

struct Store {
  std::string path;
  std::map<std::string, Value> values;
  /// Keys as loaded from the file and not yet read, written or deleted in this run.
  std::set<std::string> unread;
  /// The file could not be read or moved aside: it stays exactly as it is.
  bool saveOff = false;
  /// The file holds values this run could not take; a copy is kept before the next save.
  bool keepOriginal = false;
  unsigned saves = 0;
};

Store& S() {
  static Store s;
  return s;
}

std::string Errno() { return std::strerror(errno); }

std::string DirOf(const std::string& path) {
  std::string dir = std::filesystem::path(path).parent_path().string();
  return dir.empty() ? "." : dir;
}

bool WriteAll(int fd, const char* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

void SyncFolder(const std::string& path) {
  int fd = ::open(DirOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

/// Copies every byte of `from` (a file, or what a link names) into `to`, flushed to disk.
bool CopyBytes(int from, int to) {
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(from, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return ::fsync(to) == 0;
    if (!WriteAll(to, buf, static_cast<size_t>(n))) return false;
  }
}

/// Copies the file at `path` to the first free name `path.corrupt`, `path.corrupt.1`, ... A name
/// is taken only by creating it (O_EXCL), so an earlier copy is never replaced, nor one another
/// game is making at the same moment; and a copy by bytes works on every file system that can
/// write a file (the browser's has no hard links). Returns the name, or nothing with errno set.
std::optional<std::string> CopyAside(const std::string& path) {
  int from = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (from < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(from, &st) != 0 || !S_ISREG(st.st_mode)) {  // swapped for something else since
    ::close(from);
    errno = EINVAL;
    return std::nullopt;
  }
  std::optional<std::string> kept;
  int err = EEXIST;
  for (int n = 0; n < 1000 && err == EEXIST; ++n) {
    std::string name = path + ".corrupt" + (n ? "." + std::to_string(n) : "");
    int to = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (to < 0) {
      err = errno;
      continue;
    }
    bool ok = CopyBytes(from, to);
    err = ok ? 0 : errno;
    if (::close(to) != 0 && ok) ok = false, err = errno;
    if (!ok) {
      ::unlink(name.c_str());  // a part-copy is no copy; the original is still there
      break;
    }
    SyncFolder(name);
    kept = name;
  }
  ::close(from);
  if (!kept) errno = err != 0 ? err : EIO;
  return kept;
}

void NoSaving(const std::string& path, const std::string& why) {
  LogError("PREFS: " + path + ": " + why +
           "; starting from defaults, and nothing will be saved over the file in this run");
  S().saveOff = true;
}

void MoveAside(const std::string& path, const std::string& why) {
  std::optional<std::string> copy = CopyAside(path);
  if (!copy) {
    const std::string err = Errno();
    return NoSaving(path, "unreadable (" + why + ") and cannot be moved aside (" + err + ")");
  }
  if (::unlink(path.c_str()) != 0) {
    LogWarning("PREFS: " + path + " is unreadable (" + why + "); copied to " + *copy +
               ", starting from defaults");
    return;
  }
  LogWarning("PREFS: " + path + " is unreadable (" + why + "); moved to " + *copy +
             ", starting from defaults");
}

/// Integers out of the 32-bit range come back from the parser as other types (unsigned, or
/// floating point): none of them may be read as some other, smaller number.
std::optional<int> AsInt32(const nlohmann::json& v) {
  if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    if (u <= static_cast<std::uint64_t>(INT32_MAX)) return static_cast<int>(u);
  } else if (v.is_number_integer()) {
    auto i = v.get<std::int64_t>();
    if (i >= INT32_MIN && i <= INT32_MAX) return static_cast<int>(i);
  }
  return std::nullopt;
}

/// A stored key as a log names it: escaped, and cut when long.
std::string KeyForLog(const std::string& key) {
  constexpr size_t kMax = 60;
  return "'" + EscapeForLog(key.size() > kMax ? key.substr(0, kMax) + "..." : key) + "'";
}

void TakeValues(const nlohmann::json& doc) {
  size_t dropped = 0;
  std::string first;
  for (auto& [key, v] : doc.items()) {
    if (std::optional<int> i = AsInt32(v)) {
      S().values[key] = *i;
    } else if (v.is_string()) {
      S().values[key] = v.get<std::string>();
    } else {
      if (dropped++ == 0) first = KeyForLog(key) + ": " + JsonExcerpt(v);
      continue;
    }
    S().unread.insert(key);
  }
  if (dropped == 0) return;
  // One line however many: a file of thousands of odd keys must not flood the log.
  LogWarning("PREFS: ignoring stored key " + first + " is neither a 32-bit integer nor a string" +
             (dropped > 1 ? " (nor are " + std::to_string(dropped - 1) + " more keys)" : ""));
  S().keepOriginal = true;
}

/// Reads at most kMaxFileBytes + 1 bytes, so an oversized file shows as such.
bool ReadUpToLimit(int fd, std::string& text) {
  char buf[65536];
  while (text.size() <= Prefs::kMaxFileBytes) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    text.append(buf, static_cast<size_t>(n));
  }
  return true;
}

void LoadFrom(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return;  // first start: nothing stored yet
    const std::string err = Errno();
    return NoSaving(path, "cannot be opened (" + err + ")");
  }
  struct stat st {};
  std::string text;
  bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  bool read = regular && ReadUpToLimit(fd, text);
  const std::string err = Errno();
  ::close(fd);
  if (!regular) return NoSaving(path, "not a regular file");
  if (!read) return NoSaving(path, "cannot be read (" + err + ")");
  if (text.size() > Prefs::kMaxFileBytes) return MoveAside(path, "larger than 1 MiB");
  JsonDocument doc = ParseJson(text);
  if (doc.tooDeep) return MoveAside(path, doc.error);
  if (!doc.ok() || !doc.value.is_object()) return MoveAside(path, "not a JSON object");
  TakeValues(doc.value);
}

std::string TempPrefix(const std::string& path) { return path + ".tmp-"; }

/// Temporary files of saves that were killed part-way (their process is gone).
void RemoveStaleTemps(const std::string& path) {
  const std::string prefix = std::filesystem::path(TempPrefix(path)).filename().string();
  std::error_code ec;  // a folder that cannot be listed only means nothing is cleared
  for (std::filesystem::directory_iterator it(DirOf(path), ec), end; !ec && it != end;
       it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
    if (pid > 0 && pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
      ::unlink(it->path().c_str());
  }
}

/// A name of this process and this save alone: another game on the same file writes its own.
int CreateTemp(const std::string& path, std::string& tmp) {
  for (int tries = 0; tries < 100; ++tries) {
    tmp = TempPrefix(path) + std::to_string(::getpid()) + "-" + std::to_string(++S().saves);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

/// Keeps the file as it is on disk under a name of its own, before a save replaces it.
bool KeepOriginal(const std::string& path) {
  std::optional<std::string> copy = CopyAside(path);
  if (!copy && errno == ENOENT) return true;  // gone already: nothing left to lose
  if (!copy) {
    const std::string err = Errno();
    LogError("PREFS: not saving " + path + ": it holds values this game could not read and no " +
             "copy of it can be kept (" + err + ")");
    return false;
  }
  LogWarning("PREFS: " + path + " holds values this game could not read; kept a copy as " + *copy +
             " before saving over it");
  return true;
}

/// Indented for a reader; without the indentation when that would pass the cap, so a stored
/// file of many keys that was read under the cap is not refused at every save.
std::string Serialise() {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& entry : S().values)
    std::visit([&](auto&& x) { doc[entry.first] = x; }, entry.second);
  std::string text = doc.dump(2) + "\n";
  return text.size() <= Prefs::kMaxFileBytes ? text : doc.dump() + "\n";
}

bool WriteAndReplace(const std::string& path, const std::string& data) {
  std::string tmp;
  int fd = CreateTemp(path, tmp);
  if (fd < 0) {
    LogError("PREFS: cannot write " + tmp + ": " + Errno());
    return false;
  }
  bool ok = WriteAll(fd, data.data(), data.size()) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
    LogError("PREFS: saving " + path + " failed: " + Errno());
    ::unlink(tmp.c_str());
    return false;
  }
  SyncFolder(path);
  return true;
}

/// A read of the wrong type means a stored value this run cannot use; the caller will most
/// likely write its own over it.
void NoteRead(const std::string& key, bool rightType) {
  if (S().unread.erase(key) && !rightType) S().keepOriginal = true;
}

}  // namespace

void Prefs::Open(const std::string& file) {
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the copy is the point
  const std::string path = file;  // `file` may be Path() itself, which the reset below clears
  S() = Store{};
  S().path = path;
  if (path.empty()) return;
  LogInfo("PREFS: using " + path);
  RemoveStaleTemps(path);
  LoadFrom(path);
}

const std::string& Prefs::Path() { return S().path; }

bool Prefs::HasKey(const std::string& key) { return S().values.count(key) > 0; }

int Prefs::GetInt(const std::string& key, int defaultValue) {
  auto it = S().values.find(key);
  if (it == S().values.end()) return defaultValue;
  NoteRead(key, std::holds_alternative<int>(it->second));
  if (!std::holds_alternative<int>(it->second)) return defaultValue;
  return std::get<int>(it->second);
}

void Prefs::SetInt(const std::string& key, int value) {
  S().unread.erase(key);
  S().values[key] = value;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
  auto it = S().values.find(key);
  if (it == S().values.end()) return defaultValue;
  NoteRead(key, std::holds_alternative<std::string>(it->second));
  if (!std::holds_alternative<std::string>(it->second)) return defaultValue;
  return std::get<std::string>(it->second);
}

void Prefs::SetString(const std::string& key, const std::string& value) {
  S().unread.erase(key);
  S().values[key] = value;
}

void Prefs::DeleteKey(const std::string& key) {
  S().unread.erase(key);
  S().values.erase(key);
}

void Prefs::DeleteAll() {
  S().unread.clear();
  S().values.clear();
}

bool Prefs::Save() {
  const std::string& path = S().path;
  if (path.empty()) return true;
  if (S().saveOff) return false;  // said once, when the file was opened
  std::string data = Serialise();
  if (data.size() > kMaxFileBytes) {
    LogError("PREFS: not saving " + path + ": " + std::to_string(data.size()) +
             " bytes is over the 1 MiB a stored file may hold");
    return false;
  }
  if (S().keepOriginal && !KeepOriginal(path)) return false;
  if (!WriteAndReplace(path, data)) return false;
  S().keepOriginal = false;
  internal::PrefsSaved();
  return true;
}

}  // namespace eng
