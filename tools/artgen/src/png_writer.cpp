#include "png_writer.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace artgen {

namespace {
Uint8 toByte(float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255.0f)); }


// Transparent pixels next to the shape take its colour, so that a filtering
// sampler blending across the edge does not pull in dark fringes.
Canvas bleedEdges(const Canvas& src) {
  Canvas out = src;
  for (int pass = 0; pass < 2; ++pass) {
    Canvas next = out;
    for (int y = 0; y < out.pixelHeight(); ++y) {
      for (int x = 0; x < out.pixelWidth(); ++x) {
        if (out.premultiplied(x, y).a > 0) continue;
        Rgba sum{};
        float n = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            if (!out.contains(x + dx, y + dy)) continue;
            const Rgba q = out.premultiplied(x + dx, y + dy);
            if (q.a <= 0) continue;
            const Rgba s = out.straight(x + dx, y + dy);
            sum.r += s.r;
            sum.g += s.g;
            sum.b += s.b;
            n += 1;
          }
        // A tiny alpha keeps the colour through the straight-alpha conversion;
        // it rounds to 0 in the file.
        if (n > 0) next.setPremultiplied(x, y, {sum.r / n * 1e-4f, sum.g / n * 1e-4f, sum.b / n * 1e-4f, 1e-4f});
      }
    }
    out = std::move(next);
  }
  return out;
}

}  // namespace

void writePng(const Canvas& source, const std::string& path) {
  const Canvas c = bleedEdges(source);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, c.pixelWidth(), c.pixelHeight(), 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) throw std::runtime_error(std::string("SDL_CreateRGBSurface: ") + SDL_GetError());
  SDL_LockSurface(s);
  for (int y = 0; y < c.pixelHeight(); ++y) {
    auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < c.pixelWidth(); ++x) {
      const Rgba p = c.straight(x, y);
      const Uint8 a = toByte(p.a);
      // Transparent pixels away from any shape carry no colour: smaller files.
      const bool coloured = p.a > 0;
      row[x * 4 + 0] = coloured ? toByte(p.r) : 0;
      row[x * 4 + 1] = coloured ? toByte(p.g) : 0;
      row[x * 4 + 2] = coloured ? toByte(p.b) : 0;
      row[x * 4 + 3] = a;
    }
  }
  SDL_UnlockSurface(s);
  const int rc = IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  if (rc != 0) throw std::runtime_error("IMG_SavePNG " + path + ": " + IMG_GetError());
}

}  // namespace artgen
