#pragma once
// The renderer's and the loader's door to a texture's private state. Not for game code.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/render.hpp"

namespace eng {

struct TextureAccess {
  static void SetPath(Texture& t, std::string p) { t.path_ = std::move(p); }
  static void SetPixelsPerUnit(Texture& t, int n) { t.pixelsPerUnit_ = n; }
  static std::vector<uint32_t>& Pixels(const Texture& t) { return t.pixels_; }
  static Texture::Gpu& Gpu(Texture& t) { return t.gpu_; }
};

}  // namespace eng
