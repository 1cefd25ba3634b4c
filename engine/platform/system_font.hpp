#pragma once
// The platform's own font for Traditional Chinese, where the text falls back to when no font
// is set: fontconfig's choice on the desktop, the font packed into the page's data on the web.
#include <string>

namespace eng::internal {
/// Sets the font file and the face in it; false when the platform knows of none.
bool SystemFont(std::string& path, int& index);
}  // namespace eng::internal
