#pragma once

#include <string>
#include <vector>

#include "canvas.hpp"

namespace artgen {

// Review composites: each machine with its sprites placed at the layout's
// positions, and a board of the other screens' pieces. Not game assets.
void writeContactSheets(const std::string& dir);
// Every drawn texture laid out on a checkerboard; small ones enlarged.
void writeGallery(const std::string& dir, const std::string& name, const std::vector<Canvas>& items, int width);
Canvas upscaledForReview(const Canvas& c, int factor);

}  // namespace artgen
