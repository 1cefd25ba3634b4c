#pragma once
// Resource paths name files under the assets folder without their extension:
// "Prefabs/GameMenu" is assets/Prefabs/GameMenu.json, "Sounds/Bet" is assets/Sounds/Bet.wav.
// Plain-text resources ("English") live in assets/Texts/.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

/// The kinds of file the game reads, each with the most bytes a file of it may have
/// (Resources::MaxBytes): a broken or hostile file, however large, costs neither the memory nor
/// the time to read it. The figures are stated in README.md.
enum class FileKind { LanguageText, Template, Settings, Image, Sound, Font };

/// What a picture or a clip may hold besides its size in bytes, read from its header before it
/// is decoded: the decoded pixels and samples are what cost memory.
struct MediaLimits {
  static constexpr int kImageSide = 4096;          ///< pixels, width and height alike
  static constexpr int kMinSampleRate = 1000;      ///< Hz
  static constexpr int kMaxSampleRate = 384000;    ///< Hz
  static constexpr double kClipSeconds = 600;      ///< longest clip
};

/// A resource file's bytes, or why there are none.
struct FileRead {
  std::optional<std::string> bytes;  ///< the whole file, when it was read
  /// Set when the file is there but was not read, for the caller's one log line: it is over its
  /// kind's limit ("'Texts/English.txt' is larger than the 1 MiB a language text may have"), or
  /// unreadable. A folder or a device in a file's place is no file: missing, never opened.
  std::string problem;
};

/// Where the files are that a page fetches after the start: what only the machines use comes
/// in a second package (web/CMakeLists.txt), so the lobby is playable sooner. On the desktop
/// every file is here from the start.
enum class LaterFiles { NotFetched, Arriving, Here, Failed };

struct Resources {
  /// The assets folder (default: the source tree's, or $PACHINKO_ASSETS).
  static void SetRoot(const std::string& dir);
  static const std::string& Root();
  /// Full file path of a resource with the given extension (".json", ".png", ".wav"); "" for
  /// an empty or absolute path, or one that climbs out of the assets folder.
  static std::string File(const std::string& path, const std::string& ext);
  static bool Exists(const std::string& path, const std::string& ext);
  /// Whole content of a file under the assets folder: no bytes when it is missing, or when it is
  /// there but cannot be used (then `problem` says why; no more than the limit is ever read).
  static FileRead ReadFile(const std::string& path, const std::string& ext, FileKind kind);
  /// The most bytes a file of `kind` may have.
  static size_t MaxBytes(FileKind kind);
  /// "'<name>' is larger than the 1 MiB a language text may have" when a file of `bytes` is
  /// over the limit of its kind, else "".
  static std::string OverLimit(const std::string& shownName, FileKind kind, uintmax_t bytes);
  /// A plain-text resource by name (a language text); no bytes when missing or over the limit
  /// (the caller logs).
  static FileRead LoadText(const std::string& name);
  /// Names of all plain-text resources, sorted.
  static std::vector<std::string> TextNames();
  static LaterFiles LaterFilesState();
  /// Starts fetching the later files unless they are here or on their way (again after a
  /// failure). They appear all at once, between two frames.
  static void FetchLaterFiles();
  /// While shown, the page shows the later files' download over the game: someone waits.
  static void ShowLaterProgress(bool shown);
};

/// What was made from resource files (textures, clips), one per file, kept while anything uses
/// it and, after a screen is left, let go of once nothing does (ReleaseUnused). Keyed by the full path
/// (the assets folder's and the resource's, whatever the extension), so a second assets folder
/// is never served the first one's files. A file that failed to load is kept as nullptr too, so
/// its failure is reported once; a path that climbs out of the assets folder is never kept.
template <class T>
class FileCache {
 public:
  /// The one made from `path` so far, else what `load()` makes of it now.
  template <class Load>
  std::shared_ptr<T> Get(const std::string& path, Load load) {
    std::string file = Resources::File(path, "");
    if (file.empty()) return load();
    auto [it, fresh] = items_.try_emplace(std::move(file));
    if (fresh) it->second = load();
    return it->second;
  }
  /// Lets go of what nothing but the cache holds any more (a file that failed stays, so its
  /// failure is still said once); returns how many.
  size_t ReleaseUnused() {
    size_t released = 0;
    for (auto it = items_.begin(); it != items_.end();) {
      if (it->second && it->second.use_count() == 1) {
        it = items_.erase(it);
        ++released;
      } else {
        ++it;
      }
    }
    return released;
  }
  /// Calls `f` with everything kept (nullptr for files that failed).
  template <class F>
  void ForEach(F f) const {
    for (const auto& [file, item] : items_) f(item);
  }

 private:
  std::map<std::string, std::shared_ptr<T>> items_;
};

}  // namespace eng
