#pragma once

#include <string>

namespace artgen {

struct FontFace {
  std::string file;
  int index = 0;
};

// Asks fontconfig for the Traditional Chinese face (it also covers Latin
// digits and letters, so one family serves both languages).
FontFace locateFont(bool bold);

}  // namespace artgen
