#include "engine/resources.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/internal/installed.hpp"

namespace eng {
namespace {

std::string& RootDir() {
  static std::string root = [] {
    if (const char* env = std::getenv("PACHINKO_ASSETS")) return std::string(env);
#ifdef PACHINKO_ASSETS_FROM_BINARY
    // An installed game's, wherever its tree was put; the build tree's game has none there
    // and reads the source tree's, so a designer's edit shows without a rebuild.
    if (std::string installed = internal::InstalledFile(PACHINKO_ASSETS_FROM_BINARY);
        !installed.empty())
      return installed;
#endif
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
  // Whole components are compared: "a/../b" is refused, while "a..b" passes.
  for (const auto& part : std::filesystem::path(path))
    if (part == "..") return false;
  return true;
}

// Each several times the largest file of its kind the game carries, and far below what would
// hurt a phone: the largest texts are a kilobyte, the largest template 64 KB, a picture 190 KB,
// a clip 1.5 MB, the Chinese font 20 MB.
struct FileLimit {
  FileKind kind;
  const char* what;
  size_t bytes;
};
constexpr size_t kKiB = 1024, kMiB = 1024 * kKiB;
constexpr FileLimit kFileLimits[] = {
    {FileKind::LanguageText, "a language text", 1 * kMiB},
    {FileKind::Template, "a template", 4 * kMiB},
    {FileKind::Settings, "a settings file", 256 * kKiB},
    {FileKind::Image, "a picture", 16 * kMiB},
    {FileKind::Sound, "a sound clip", 32 * kMiB},
    {FileKind::Font, "a font", 64 * kMiB},
};

const FileLimit& LimitOf(FileKind kind) {
  for (const FileLimit& l : kFileLimits)
    if (l.kind == kind) return l;
  return kFileLimits[0];
}

std::string Amount(size_t bytes) {
  return bytes % kMiB == 0 ? std::to_string(bytes / kMiB) + " MiB"
                           : std::to_string(bytes / kKiB) + " KiB";
}

}  // namespace

std::string internal::InstalledFile(const std::string& relative) {
  char* base = SDL_GetBasePath();
  if (!base) return "";
  std::filesystem::path path = std::filesystem::path(base) / relative;
  SDL_free(base);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return "";
  return path.lexically_normal().string();
}

size_t Resources::MaxBytes(FileKind kind) { return LimitOf(kind).bytes; }

std::string Resources::OverLimit(const std::string& shownName, FileKind kind, uintmax_t bytes) {
  const FileLimit& l = LimitOf(kind);
  if (bytes <= l.bytes) return {};
  return "'" + shownName + "' is larger than the " + Amount(l.bytes) + " " + l.what + " may have";
}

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

// Reads one byte past the limit at most, so a file that grows while it is read, or a device
// that never ends, is still seen to be over it.
FileRead Resources::ReadFile(const std::string& path, const std::string& ext, FileKind kind) {
  FileRead r;
  std::string f = File(path, ext);
  std::error_code ec;  // a device or a pipe in the place of a file would be read for ever
  if (f.empty() || !std::filesystem::is_regular_file(f, ec)) return r;
  const std::string shown = "'" + path + ext + "'";
  std::ifstream in(f, std::ios::binary);
  if (!in) {
    r.problem = shown + " cannot be read";
    return r;
  }
  const size_t limit = MaxBytes(kind);
  std::string bytes;
  char buf[65536];
  while (bytes.size() <= limit) {
    in.read(buf, sizeof buf);
    if (in.gcount() <= 0) break;
    bytes.append(buf, static_cast<size_t>(in.gcount()));
  }
  if (bytes.size() > limit) {
    r.problem = OverLimit(path + ext, kind, bytes.size());
    return r;
  }
  if (in.bad()) {
    r.problem = shown + " cannot be read";
    return r;
  }
  r.bytes = std::move(bytes);
  return r;
}

FileRead Resources::LoadText(const std::string& name) {
  return ReadFile("Texts/" + name, ".txt", FileKind::LanguageText);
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

#ifndef __EMSCRIPTEN__
// The page's are in platform/web_later.cpp.
LaterFiles Resources::LaterFilesState() { return LaterFiles::Here; }
void Resources::FetchLaterFiles() {}
void Resources::ShowLaterProgress(bool) {}
#endif

}  // namespace eng
