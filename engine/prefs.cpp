#include "engine/prefs.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <variant>

#include "engine/log.hpp"

namespace eng {
namespace {

using Value = std::variant<int, std::string>;

struct Store {
  std::string path;
  std::map<std::string, Value> values;
};

Store& S() {
  static Store s;
  return s;
}

void MoveAside(const std::string& path, const std::string& why) {
  std::error_code ec;
  std::filesystem::rename(path, path + ".corrupt", ec);
  LogWarning("PREFS: " + path + " is unreadable (" + why + "); moved to " + path +
             ".corrupt, starting from defaults");
}

void LoadFrom(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return;  // first run: nothing stored yet
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return MoveAside(path, "not a JSON object");
  for (auto& [key, v] : doc.items()) {
    if (v.is_number_integer() && v.get<long long>() >= INT32_MIN && v.get<long long>() <= INT32_MAX)
      S().values[key] = v.get<int>();
    else if (v.is_string())
      S().values[key] = v.get<std::string>();
    else
      LogWarning("PREFS: ignoring stored key '" + key + "' of unexpected type");
  }
}

bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

void SyncFolder(const std::string& path) {
  std::string dir = std::filesystem::path(path).parent_path().string();
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void Prefs::Open(const std::string& path) {
  S().path = path;
  S().values.clear();
  if (!path.empty()) LoadFrom(path);
}

const std::string& Prefs::Path() { return S().path; }

bool Prefs::HasKey(const std::string& key) { return S().values.count(key) > 0; }

int Prefs::GetInt(const std::string& key, int defaultValue) {
  auto it = S().values.find(key);
  if (it == S().values.end() || !std::holds_alternative<int>(it->second)) return defaultValue;
  return std::get<int>(it->second);
}

void Prefs::SetInt(const std::string& key, int value) { S().values[key] = value; }

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
  auto it = S().values.find(key);
  if (it == S().values.end() || !std::holds_alternative<std::string>(it->second))
    return defaultValue;
  return std::get<std::string>(it->second);
}

void Prefs::SetString(const std::string& key, const std::string& value) {
  S().values[key] = value;
}

void Prefs::DeleteKey(const std::string& key) { S().values.erase(key); }

void Prefs::DeleteAll() { S().values.clear(); }

bool Prefs::Save() {
  const std::string& path = S().path;
  if (path.empty()) return true;
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& entry : S().values)
    std::visit([&](auto&& x) { doc[entry.first] = x; }, entry.second);
  std::string data = doc.dump(2) + "\n";
  std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    LogError("PREFS: cannot write " + tmp + ": " + std::strerror(errno));
    return false;
  }
  bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
    LogError("PREFS: saving " + path + " failed: " + std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  SyncFolder(path);
  return true;
}

}  // namespace eng
