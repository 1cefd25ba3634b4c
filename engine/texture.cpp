#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <set>

#include "engine/internal/texture_access.hpp"
#include "engine/log.hpp"
#include "engine/render.hpp"
#include "engine/resources.hpp"

namespace eng {

namespace {

std::shared_ptr<Texture> Decode(const std::string& path) {
  // The same path names a PNG on the desktop and a WebP in the page's data, which carries only
  // the smaller WebP files (web/CMakeLists.txt).
  std::string file = Resources::File(path, Resources::Exists(path, ".png") ? ".png" : ".webp");
  SDL_Surface* loaded = file.empty() ? nullptr : IMG_Load(file.c_str());
  if (!loaded) {
    LogWarning("IMAGE: cannot load '" + path + "' (" + IMG_GetError() + ")");
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return nullptr;
  auto tex = std::make_shared<Texture>(rgba->w, rgba->h);
  auto& px = TextureAccess::Pixels(*tex);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&px[static_cast<size_t>(y) * rgba->w],
                static_cast<uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  SDL_FreeSurface(rgba);
  TextureAccess::SetPath(*tex, path);
  return tex;
}

// Never destroyed: the texture cache of Load is a static too, and its textures leave this set
// while the program's statics are torn down, in whatever order that happens.
std::set<Texture*>& Live() {
  static auto* live = new std::set<Texture*>;
  return *live;
}

}  // namespace

namespace internal {
// The renderer frees its textures when it goes; the CPU copies stay.
void ForgetGpuTextures() {
  for (Texture* t : Live()) {
    TextureAccess::Gpu(*t) = {};
  }
}
}  // namespace internal

Texture::Texture(int width, int height)
    : w_(std::max(1, width)), h_(std::max(1, height)),
      pixels_(static_cast<size_t>(w_) * h_, Texture::Pack(Color::Clear())),
      version_(NextVersion()) {
  Live().insert(this);
}

unsigned long Texture::NextVersion() {
  static std::atomic<unsigned long> next{0};
  return next++;
}

Texture::~Texture() {
  Live().erase(this);
  if (gpu_.handle) SDL_DestroyTexture(static_cast<SDL_Texture*>(gpu_.handle));
}

void Texture::ReleaseCpuCopy() {
  if (path_.empty() || readOnCpu_) return;  // made by code, or read by it
  std::vector<uint32_t>().swap(pixels_);
}

void Texture::ExtendDown(int height) {
  if (height <= h_) return;
  ReadOnCpu();
  h_ = height;
  pixels_.resize(static_cast<size_t>(w_) * h_, Pack(Color::Clear()));
  // Made for the old size.
  if (gpu_.handle) SDL_DestroyTexture(static_cast<SDL_Texture*>(gpu_.handle));
  gpu_ = {};
  Apply();
}

void Texture::Reload() const {
  auto again = Decode(path_);
  if (again && again->w_ == w_ && again->h_ == h_)
    pixels_.swap(TextureAccess::Pixels(*again));
  else {
    if (again) LogWarning("IMAGE: '" + path_ + "' changed size on disk; drawn clear");
    pixels_.assign(static_cast<size_t>(w_) * h_, Pack(Color::Clear()));
  }
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
  static FileCache<Texture> cache;
  return cache.Get(path, [&] { return Decode(path); });
}

Vec2 Sprite::drawnSize() const {
  if (size.x > 0 && size.y > 0) return size;
  if (texture) return {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  return {10, 10};
}

}  // namespace eng
