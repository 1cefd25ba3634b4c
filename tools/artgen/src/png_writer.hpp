#pragma once

#include <string>

#include "canvas.hpp"

namespace artgen {

// Writes 8-bit straight-alpha RGBA; creates parent folders. Throws on failure.
void writePng(const Canvas& c, const std::string& path);

}  // namespace artgen
