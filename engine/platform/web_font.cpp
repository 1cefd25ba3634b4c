#include "engine/platform/system_font.hpp"

namespace eng::internal {

// The page has no system fonts to ask: the build packs one into the page's data at this path.
bool SystemFont(std::string& path, int& index) {
  path = "/fonts/cjk.ttc";
  index = PACHINKO_WEB_FONT_INDEX;
  return true;
}

}  // namespace eng::internal
