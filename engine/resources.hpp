#pragma once
// Resource paths name files under the assets folder without their extension:
// "Prefabs/GameMenu" is assets/Prefabs/GameMenu.json, "Sounds/Bet" is assets/Sounds/Bet.wav.
// Plain-text resources ("English") live in assets/Texts/.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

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
  /// Whole content of a file under the assets folder; empty when missing or unreadable.
  static std::optional<std::string> ReadFile(const std::string& path, const std::string& ext);
  /// A plain-text resource by name; empty when missing (the caller logs).
  static std::optional<std::string> LoadText(const std::string& name);
  /// Names of all plain-text resources, sorted.
  static std::vector<std::string> TextNames();
  static LaterFiles LaterFilesState();
  /// Starts fetching the later files unless they are here or on their way (again after a
  /// failure). They appear all at once, between two frames.
  static void FetchLaterFiles();
  /// While shown, the page shows the later files' download over the game: someone waits.
  static void ShowLaterProgress(bool shown);
};

/// What was made from resource files (textures, clips), one per file. Keyed by the full path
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
  /// Calls `f` with everything kept (nullptr for files that failed).
  template <class F>
  void ForEach(F f) const {
    for (const auto& [file, item] : items_) f(item);
  }

 private:
  std::map<std::string, std::shared_ptr<T>> items_;
};

}  // namespace eng
