#pragma once
// Where an installed game keeps its files: relative to the program, so an installed tree can
// be moved (<prefix>/bin/pachinko, <prefix>/share/pachinko/assets, ...).
#include <string>

namespace eng::internal {
/// The file or folder `relative` to the program's own folder, when it is there; else "".
std::string InstalledFile(const std::string& relative);
}  // namespace eng::internal
