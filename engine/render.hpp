#pragma once
// Textures and world sprites. World coordinates are the design pixels of the 480 x 854 portrait
// screen, origin bottom-left, y up. Sprites are drawn by z, larger z behind; UI widgets
// (ui.hpp) are drawn over the world.
#include <algorithm>
#include <cmath>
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
  /// Clear pixels; a width or height below 1 is taken as 1.
  Texture(int width, int height);
  ~Texture();
  /// A PNG under assets/ by resource path ("Textures/Machine/ball"), cached; its WebP where
  /// there is no PNG (the page's data, web/CMakeLists.txt). A missing or broken file logs one
  /// line and gives nullptr. Where the glass draws a design unit over more than one pixel and
  /// the picture is also painted at twice the design's scale (`ball@2x`), that one is loaded;
  /// at one pixel a unit or less (every headless run) the design-size file, or the @2x one
  /// halved where it is the only one (the page carries @2x alone).
  static std::shared_ptr<Texture> Load(const std::string& path);

  int width() const { return w_; }  ///< pixels
  int height() const { return h_; }
  /// Pixels a design unit: 2 for a picture painted at twice the design's scale, else 1.
  int pixelsPerUnit() const { return pixelsPerUnit_; }
  const std::string& path() const { return path_; }
  /// (0, 0) is the bottom-left pixel, as in the world. Outside the image: clear.
  Color GetPixel(int x, int y) const {
    ReadOnCpu();
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return Color::Clear();
    return Unpack(pixels_[static_cast<size_t>(h_ - 1 - y) * w_ + x]);
  }
  void SetPixel(int x, int y, Color c) {
    ReadOnCpu();
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    pixels_[static_cast<size_t>(h_ - 1 - y) * w_ + x] = Pack(c);
  }
  /// Copies the w x h block with bottom-left corner (0, 0) from `from`, pixel for pixel, as
  /// GetPixel/SetPixel would (parts outside either image are clear / ignored), but by rows.
  void CopyBlock(const Texture* from, int w, int h) {
    ReadOnCpu();
    if (from) from->ReadOnCpu();
    for (int y = 0; y < h && y < h_; ++y) {
      uint32_t* dst = &pixels_[static_cast<size_t>(h_ - 1 - y) * w_];
      for (int x = 0; x < w && x < w_; ++x) {
        bool inside = from && x < from->w_ && y < from->h_;
        dst[x] = inside ? from->pixels_[static_cast<size_t>(from->h_ - 1 - y) * from->w_ + x]
                        : Pack(Color::Clear());
      }
    }
  }
  /// RGBA8 packing of a colour (each channel clamped to 0..1), and back.
  static uint32_t Pack(Color c) {
    auto b = [](float v) {
      v = v < 0 ? 0 : v > 1 ? 1 : v;
      return static_cast<uint32_t>(std::lround(v * 255.0f));
    };
    return b(c.r) << 24 | b(c.g) << 16 | b(c.b) << 8 | b(c.a);
  }
  static Color Unpack(uint32_t p) {
    return {((p >> 24) & 255) / 255.0f, ((p >> 16) & 255) / 255.0f, ((p >> 8) & 255) / 255.0f,
            (p & 255) / 255.0f};
  }
  void Apply() {
    version_ = NextVersion();
    rowsSince_ = kNoVersion;
  }
  /// Apply for a change that touched only `rows` rows from `top` (counted from the top row,
  /// as pixels() keeps them): a renderer that holds the state before it uploads only those (a
  /// glyph added to an atlas is a few rows of a tall picture).
  void ApplyRows(int top, int rows) {
    if (rowsSince_ == kNoVersion) {
      rowsSince_ = version_;
      rowsTop_ = top;
      rowsEnd_ = top + rows;
    } else {
      rowsTop_ = std::min(rowsTop_, top);
      rowsEnd_ = std::max(rowsEnd_, top + rows);
    }
    version_ = NextVersion();
  }
  /// Makes the image `width` pixels wide and `height` rows tall, the new pixels clear, at the
  /// right and at the bottom: every pixel keeps its place counted from the top-left corner,
  /// which is where uv coordinates count from (a glyph atlas grows this way as glyphs arrive).
  /// A smaller width or height leaves that side as it is.
  void Extend(int width, int height);

  // Renderer side.
  const std::vector<uint32_t>& pixels() const {  // RGBA8, top row first
    if (pixels_.empty()) Reload();
    return pixels_;
  }
  /// After an upload: a texture from a file that nothing read on the CPU keeps no copy there
  /// (the file is decoded again should it be read, or uploaded again, later).
  void ReleaseCpuCopy();
  bool hasCpuCopy() const { return !pixels_.empty(); }
  /// Names the pixels' present state: no two states of any two textures share a version, so
  /// the renderer can tell a frame that shows other pixels from one that shows the same.
  unsigned long version() const { return version_; }

 private:
  // The renderer's copy; only the renderer and this class touch it (through TextureAccess).
  struct Gpu {
    void* handle = nullptr;
    unsigned long version = ~0ul;
    bool opaque = false;  // every uploaded pixel has alpha 1
    // A software window's copies at the sizes the picture is drawn on the glass (draw.cpp):
    // one picture may stand at several sizes at once (a machine's floors and rails).
    struct Sized {
      void* handle;
      int w, h;
      unsigned long version;
    };
    std::vector<Sized> sized;
  };
  Gpu gpu_;
  int w_, h_;
  int pixelsPerUnit_ = 1;
  std::string path_;
  mutable std::vector<uint32_t> pixels_;  // empty: released after upload
  unsigned long version_;
  // Since the state rowsSince_, only the rows rowsTop_ .. rowsEnd_ - 1 changed (ApplyRows).
  static constexpr unsigned long kNoVersion = ~0ul;
  unsigned long rowsSince_ = kNoVersion;
  int rowsTop_ = 0, rowsEnd_ = 0;
  mutable bool readOnCpu_ = false;
  static unsigned long NextVersion();
  // Pixels read or written by code stay on the CPU from then on.
  void ReadOnCpu() const {
    if (pixels_.empty()) Reload();
    readOnCpu_ = true;
  }
  void Reload() const;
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
  /// Draws the current world unless the window already shows exactly this picture; true if it
  /// drew. A window's frames are drawn this way, so a still screen is not drawn again.
  static bool DrawIfChanged();
  /// The window lost what it showed (exposed, resized): the next frame is drawn whatever it holds.
  static void Invalidate();
  /// Frames drawn and shown so far (screenshots not counted).
  static long long drawCount();
  static void ResetDrawCount();
  /// On: every frame is drawn if it shows something new (windowed runs). Off: frames are drawn
  /// only when a picture is asked for (headless runs).
  static void SetDrawEveryFrame(bool on);
  /// Off in a run that never draws and takes no picture (the simulator): a picture that code
  /// redraws only to be seen (the power gauge) is then left as it is. On by default.
  static void SetPicturesSeen(bool on);
  static bool picturesSeen();
  /// Hands a texture's pixels to the GPU now, ahead of the frame that first draws it: a page
  /// starting up sends each picture in a step of its own, and the browser's GPU process takes
  /// it in while the page waits for its next step, not while the first frame is composited.
  static void Upload(Texture& texture);
};

}  // namespace eng
