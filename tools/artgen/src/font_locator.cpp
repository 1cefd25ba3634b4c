/*
 * Asks fontconfig for the installed font that best matches Traditional Chinese, and throws if no
 * usable file results.
 */
#include "font_locator.hpp"

#include <fontconfig/fontconfig.h>

#include <stdexcept>

namespace artgen {

FontFace locateFont(bool bold) {
  if (!FcInit()) throw std::runtime_error("fontconfig failed to initialise");
  const char* query = bold ? ":lang=zh-tw:weight=bold" : ":lang=zh-tw";
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(query));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) throw std::runtime_error("no font for zh-tw");
  FontFace face;
  FcChar8* file = nullptr;
  // The returned string belongs to match, so it is copied into face.file before match is
  // destroyed.
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) face.file = reinterpret_cast<const char*>(file);
  // One font file can hold several faces, so the index is needed with the path; if absent,
  // face.index keeps its initial value.
  FcPatternGetInteger(match, FC_INDEX, 0, &face.index);
  FcPatternDestroy(match);
  if (face.file.empty()) throw std::runtime_error("font match has no file");
  return face;
}

}  // namespace artgen
