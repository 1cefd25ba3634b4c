#include <fontconfig/fontconfig.h>

#include "engine/platform/system_font.hpp"

namespace eng::internal {

// Nothing else in the game uses fontconfig, so it is let go of as soon as it has answered: left
// initialised, its configuration is still held at exit and every leak-checked run fails.
bool SystemFont(std::string& path, int& index) {
  if (!FcInit()) return false;
  path.clear();
  index = 0;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=zh-tw"));
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result;
  if (FcPattern* match = FcFontMatch(nullptr, pat, &result)) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
      path = reinterpret_cast<const char*>(file);
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pat);
  FcFini();
  return !path.empty();
}

}  // namespace eng::internal
