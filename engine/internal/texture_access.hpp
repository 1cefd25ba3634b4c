#pragma once
// The renderer's and the loader's door to a texture's private state. Not for game code.
#include <algorithm>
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
  /// Whether the pixels differ from the state `version` only in some rows, and which: the
  /// first and the count, within the picture.
  static bool ChangedRowsSince(const Texture& t, unsigned long version, int& top, int& rows) {
    if (t.rowsSince_ == Texture::kNoVersion || t.rowsSince_ != version) return false;
    top = std::clamp(t.rowsTop_, 0, t.h_);
    rows = std::clamp(t.rowsEnd_, top, t.h_) - top;
    return true;
  }
  /// The renderer holds the present state: later ApplyRows count from it.
  static void Uploaded(Texture& t) { t.rowsSince_ = Texture::kNoVersion; }
};

}  // namespace eng
