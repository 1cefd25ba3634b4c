#include "engine/app.hpp"
#include "engine/log.hpp"
#include "engine/platform/prefs_store.hpp"

namespace eng::internal {

std::string PrefsFolder() {
  std::string folder = Platform::UserDataFolder();
  if (folder.empty())
    LogError("PREFS: nothing is stored in this run; start with --prefs FILE to keep the balance");
  return folder;
}

// A save is on disk once written: Prefs flushes the file and its folder itself.
void PrefsSaved() {}

}  // namespace eng::internal
