#pragma once
// Where the stored preferences live when no file is named, and what a save needs beyond the
// file written: the desktop keeps the file in the user's data folder on disk; the browser keeps
// it in a folder that the page copies from its IndexedDB storage before the game starts and
// back to it after each save.
#include <string>

namespace eng::internal {
/// The folder for the preferences file (ends with '/'), or "" (logged) where this run can keep
/// nothing: the store then lives in memory and the game starts from its first-start values.
std::string PrefsFolder();
/// After each save that wrote the file: makes it last beyond this run.
void PrefsSaved();
}  // namespace eng::internal
