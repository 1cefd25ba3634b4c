#pragma once
// Stored preferences: integers and strings under keys, kept in memory and written whole to one
// JSON file by an explicit Save(). Saving is crash-safe: a temporary file in the same folder is
// written, flushed to disk and renamed over the old one, then the folder is flushed, so a kill at
// any moment leaves either the old or the new file. A file that is there but cannot be used is
// never replaced without a copy being kept first.
#include <cstddef>
#include <string>

namespace eng {

class Prefs {
 public:
  /// A stored file larger than this is refused as corrupt, and no save writes one.
  static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

  /// Loads the file at `path` (creating nothing yet) and logs where it is. Only a missing file
  /// is a first start. A corrupt file (not a JSON object, nested deeper than kMaxJsonDepth, or
  /// over kMaxFileBytes) is moved aside to the first free name of `path + ".corrupt"`,
  /// `.corrupt.1`, ... with one warning, and the store starts empty. Moving aside copies the
  /// bytes (of what a link names, for a link) to a name that did not exist, then removes the
  /// original: no file system needs hard links for it, and no earlier copy is replaced. A file
  /// that cannot be read, or a corrupt one that cannot be copied aside, is logged as an error
  /// and left as it is: the store starts empty and Save() fails. Values of another shape than a
  /// 32-bit integer or a string are dropped with one warning (naming the first, by a short
  /// excerpt); the file is then copied aside (as a corrupt one) before the first save replaces
  /// it. So is a file whose value was first read as the wrong type (a string read by GetInt).
  static void Open(const std::string& path);
  /// The file the store saves to ("" = memory only, Save() does nothing but succeed).
  static const std::string& Path();

  static bool HasKey(const std::string& key);
  /// Both getters give `defaultValue` when the key is missing or holds the other type.
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  /// Writes every value to the file, through a temporary file of this process's own. Returns
  /// false (and logs) if the write failed or saving is off for this file; the previous file is
  /// then untouched.
  static bool Save();
};

}  // namespace eng
