#include "engine/resources.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace eng {
namespace {

std::string& RootDir() {
  static std::string root = [] {
    if (const char* env = std::getenv("PACHINKO_ASSETS")) return std::string(env);
#ifdef PACHINKO_ASSETS_DIR
    return std::string(PACHINKO_ASSETS_DIR);
#else
    return std::string("assets");
#endif
  }();
  return root;
}

// Resource paths come from templates and code, never from players, but a path that climbs out
// of the assets folder is refused all the same.
bool IsSafe(const std::string& path) {
  if (path.empty() || path[0] == '/') return false;
  for (const auto& part : std::filesystem::path(path))
    if (part == "..") return false;
  return true;
}

}  // namespace

void Resources::SetRoot(const std::string& dir) { RootDir() = dir; }
const std::string& Resources::Root() { return RootDir(); }

std::string Resources::File(const std::string& path, const std::string& ext) {
  if (!IsSafe(path)) return {};
  return RootDir() + "/" + path + ext;
}

bool Resources::Exists(const std::string& path, const std::string& ext) {
  std::string f = File(path, ext);
  return !f.empty() && std::filesystem::is_regular_file(f);
}

std::optional<std::string> Resources::ReadFile(const std::string& path, const std::string& ext) {
  std::string f = File(path, ext);
  std::error_code ec;  // a device or a pipe in the place of a file would be read for ever
  if (f.empty() || !std::filesystem::is_regular_file(f, ec)) return std::nullopt;
  std::ifstream in(f, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::optional<std::string> Resources::LoadText(const std::string& name) {
  return ReadFile("Texts/" + name, ".txt");
}

std::vector<std::string> Resources::TextNames() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(RootDir() + "/Texts", ec))
    if (e.is_regular_file() && e.path().extension() == ".txt")
      names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace eng
