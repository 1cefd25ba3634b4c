#pragma once
// Textures and world sprites. World coordinates are the design pixels of the 480 x 854 portrait
// screen, origin bottom-left, y up. Sprites are drawn by z, larger z behind; UI widgets
// (ui.hpp) are drawn over the world.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "engine/object.hpp"

namespace eng {

/// An RGBA image. Textures made by code keep their pixels on the CPU: SetPixel, then Apply to
/// show the change.
class Texture {
 public:
  Texture(int width, int height);
  ~Texture();
  /// A PNG under assets/ by resource path ("Textures/Machine/ball"), cached. A missing or
  /// broken file logs one line and gives nullptr.
  static std::shared_ptr<Texture> Load(const std::string& path);

  int width() const { return w_; }
  int height() const { return h_; }
  const std::string& path() const { return path_; }
  /// (0, 0) is the bottom-left pixel, as in the world. Outside the image: clear.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  void Apply() { ++version_; }

  // Renderer side.
  const std::vector<uint32_t>& pixels() const { return pixels_; }  // RGBA8, top row first
  unsigned long version() const { return version_; }
  void* gpu = nullptr;
  unsigned long gpuVersion = ~0ul;

 private:
  int w_, h_;
  std::string path_;
  std::vector<uint32_t> pixels_;
  unsigned long version_ = 0;
  friend struct TextureAccess;
};

/// A textured (or, without texture, filled) rectangle in the world, centred on its object.
class Sprite : public Component {
 public:
  std::shared_ptr<Texture> texture;
  Color color = Color::White();
  /// Drawn size in units; 0 means the texture's pixel size.
  Vec2 size;
  /// Draws the texture this many times across x (rails, floors).
  float tileX = 1;

  Vec2 drawnSize() const;
};

struct Screen {
  static constexpr int kWidth = 480;
  static constexpr int kHeight = 854;
};

/// Everything that is drawn, in draw order: world sprites by z (back to front), then UI.
struct Renderer {
  /// Saves the last drawn frame as a PNG. Returns false (and logs) on failure.
  static bool Screenshot(const std::string& file);
  /// Draws the current world now (headless runs draw only when they need a picture).
  static void DrawFrame();
  /// Headless runs draw only frames that are looked at.
  static void SetDrawEveryFrame(bool on);
};

}  // namespace eng
