#pragma once
// Stored preferences: integers and strings under keys, kept in memory and written whole to one
// JSON file by an explicit Save(). Saving is crash-safe: a temporary file in the same folder is
// written, flushed to disk and renamed over the old one, then the folder is flushed, so a kill at
// any moment leaves either the old or the new file.
#include <string>

namespace eng {

class Prefs {
 public:
  /// Loads the file at `path` (creating nothing yet). An unreadable or corrupt file is moved
  /// aside to `path + ".corrupt"` with a warning, and the store starts empty.
  static void Open(const std::string& path);
  /// The file the store saves to ("" = memory only, Save() does nothing but succeed).
  static const std::string& Path();

  static bool HasKey(const std::string& key);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  /// Writes every value to the file. Returns false (and logs) if the write failed; the previous
  /// file is then untouched.
  static bool Save();
};

}  // namespace eng
