#pragma once
// Resource paths name files under the assets folder without their extension:
// "Prefabs/GameMenu" is assets/Prefabs/GameMenu.json, "Sounds/Bet" is assets/Sounds/Bet.wav.
// Plain-text resources ("English") live in assets/Texts/.
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct Resources {
  /// The assets folder (default: the source tree's, or $PACHINKO_ASSETS).
  static void SetRoot(const std::string& dir);
  static const std::string& Root();
  /// Full file path of a resource with the given extension (".json", ".png", ".wav").
  static std::string File(const std::string& path, const std::string& ext);
  static bool Exists(const std::string& path, const std::string& ext);
  /// Whole content of a file under the assets folder; empty when missing.
  static std::optional<std::string> ReadFile(const std::string& path, const std::string& ext);
  /// A plain-text resource by name; empty when missing (the caller logs).
  static std::optional<std::string> LoadText(const std::string& name);
  /// Names of all plain-text resources, sorted.
  static std::vector<std::string> TextNames();
};

}  // namespace eng
