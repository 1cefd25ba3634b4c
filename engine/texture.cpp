#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string_view>

#include "engine/internal/systems.hpp"
#include "engine/internal/texture_access.hpp"
#include "engine/internal/view.hpp"
#include "engine/log.hpp"
#include "engine/render.hpp"
#include "engine/resources.hpp"

namespace eng {

namespace {

// Why a picture of this size is refused, or "": the decoded pixels are what a picture costs,
// so its header is read before decoding.
std::string SideProblem(uint32_t w, uint32_t h) {
  constexpr uint32_t side = MediaLimits::kImageSide;
  if (w <= side && h <= side) return {};
  return std::to_string(w) + " x " + std::to_string(h) + " pixels, over the " +
         std::to_string(side) + " x " + std::to_string(side) + " a picture may have";
}

uint32_t BigEndian(std::string_view b, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

uint32_t LittleEndian(std::string_view b, size_t at, size_t n) {
  uint32_t v = 0;
  for (size_t i = n; i-- > 0;) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

// A PNG's size from its signature and IHDR chunk.
std::string PngSizeProblem(std::string_view bytes) {
  constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
  if (bytes.size() < 24 || bytes.substr(0, 8) != kSignature || bytes.substr(12, 4) != "IHDR")
    return "not a PNG file";
  return SideProblem(BigEndian(bytes, 16), BigEndian(bytes, 20));
}

// A WebP's size from the header of its first chunk: extended (VP8X), lossless (VP8L) or lossy
// (VP8 ) each keep it in their own way.
std::string WebpSizeProblem(std::string_view bytes) {
  if (bytes.size() < 30 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WEBP")
    return "not a WebP file";
  const std::string_view chunk = bytes.substr(12, 4);
  if (chunk == "VP8X")
    return SideProblem(LittleEndian(bytes, 24, 3) + 1, LittleEndian(bytes, 27, 3) + 1);
  if (chunk == "VP8L") {
    const uint32_t bits = LittleEndian(bytes, 21, 4);
    return SideProblem((bits & 0x3fff) + 1, ((bits >> 14) & 0x3fff) + 1);
  }
  if (chunk == "VP8 ")
    return SideProblem(LittleEndian(bytes, 26, 2) & 0x3fff, LittleEndian(bytes, 28, 2) & 0x3fff);
  return "not a WebP file";
}

// One picture file, by resource path without its extension.
std::shared_ptr<Texture> DecodeFile(const std::string& path) {
  // The same path names a PNG on the desktop and a WebP in the page's data, which carries only
  // the smaller WebP files (web/CMakeLists.txt).
  const bool png = Resources::Exists(path, ".png") || !Resources::Exists(path, ".webp");
  FileRead file = Resources::ReadFile(path, png ? ".png" : ".webp", FileKind::Image);
  std::string problem = file.problem;
  if (problem.empty() && file.bytes)
    problem = png ? PngSizeProblem(*file.bytes) : WebpSizeProblem(*file.bytes);
  if (!problem.empty()) {
    LogWarning("IMAGE: cannot load '" + path + "' (" + problem + ")");
    return nullptr;
  }
  SDL_Surface* loaded = nullptr;
  if (file.bytes) {
    // NOLINTNEXTLINE(clang-analyzer-cplusplus.InnerPointer): the bytes live until decoded
    SDL_RWops* rw = SDL_RWFromConstMem(file.bytes->data(), static_cast<int>(file.bytes->size()));
    loaded = png ? IMG_LoadPNG_RW(rw) : IMG_LoadWEBP_RW(rw);
    SDL_RWclose(rw);
  } else {
    SDL_SetError("no such file");
  }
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
  return tex;
}

// Whether anything stands under the picture's name, usable or not: a design-size file that is
// there but broken (a folder, a device, a bad PNG) is reported, not passed over for its @2x.
bool HasPicture(const std::string& path) {
  for (const char* ext : {".png", ".webp"}) {
    const std::string f = Resources::File(path, ext);
    std::error_code ec;
    if (!f.empty() && std::filesystem::symlink_status(f, ec).type() != std::filesystem::file_type::not_found &&
        !ec)
      return true;
  }
  return false;
}

// The picture at half its size, each pixel the mean of the four it covers weighted by their
// alpha, so a clear pixel's colour adds nothing; four clear ones keep their mean colour, which
// artgen gives the clear pixels beside a shape for linear filtering to pull in.
std::shared_ptr<Texture> Halved(const Texture& big) {
  const int w = std::max(1, big.width() / 2), h = std::max(1, big.height() / 2);
  auto small = std::make_shared<Texture>(w, h);
  const auto& from = TextureAccess::Pixels(big);
  auto& to = TextureAccess::Pixels(*small);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t sum[4] = {}, weighted[3] = {};
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          const int sx = std::min(2 * x + dx, big.width() - 1);
          const int sy = std::min(2 * y + dy, big.height() - 1);
          const uint32_t p = from[static_cast<size_t>(sy) * big.width() + sx];
          const uint32_t a = p & 255;
          for (int c = 0; c < 3; ++c) {
            const uint32_t v = (p >> (24 - 8 * c)) & 255;
            sum[c] += v;
            weighted[c] += v * a;
          }
          sum[3] += a;
        }
      uint32_t out = (sum[3] + 2) / 4;
      for (int c = 0; c < 3; ++c) {
        const uint32_t v = sum[3] > 0 ? (weighted[c] + sum[3] / 2) / sum[3] : (sum[c] + 2) / 4;
        out |= v << (24 - 8 * c);
      }
      to[static_cast<size_t>(y) * w + x] = out;
    }
  return small;
}

// The picture of `path` at `perUnit` pixels a design unit (1 or 2), from the file painted at
// that scale where there is one, else from the other: a design-size file as it is, an @2x one
// halved.
std::shared_ptr<Texture> Decode(const std::string& path, int perUnit) {
  const std::string sharp = path + "@2x";
  std::shared_ptr<Texture> tex;
  int painted = 1;
  if (HasPicture(sharp) && (perUnit == 2 || !HasPicture(path))) {
    tex = DecodeFile(sharp);
    painted = 2;
  } else {
    tex = DecodeFile(path);
  }
  if (!tex) return nullptr;
  if (painted == 2 && perUnit == 1) tex = Halved(*tex);
  TextureAccess::SetPath(*tex, path);
  TextureAccess::SetPixelsPerUnit(*tex, perUnit == 2 ? painted : 1);
  return tex;
}

// A design unit drawn over more than one output pixel is drawn from the pictures painted at
// twice the design's scale.
int WantedPixelsPerUnit() {
  const internal::ViewPlacement v = internal::CurrentView();
  return std::min(v.scaleX(), v.scaleY()) > 1 ? 2 : 1;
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

namespace {
void DropGpu(Texture& t) {
  auto& g = TextureAccess::Gpu(t);
  if (g.handle) SDL_DestroyTexture(static_cast<SDL_Texture*>(g.handle));
  for (auto& s : g.sized) SDL_DestroyTexture(static_cast<SDL_Texture*>(s.handle));
  g = {};
}
}  // namespace

Texture::~Texture() {
  Live().erase(this);
  DropGpu(*this);
}

void Texture::ReleaseCpuCopy() {
  if (path_.empty() || readOnCpu_) return;  // made by code, or read by it
  std::vector<uint32_t>().swap(pixels_);
}

void Texture::Extend(int width, int height) {
  width = std::max(width, w_);
  height = std::max(height, h_);
  if (width == w_ && height == h_) return;
  ReadOnCpu();
  std::vector<uint32_t> grown(static_cast<size_t>(width) * height, Pack(Color::Clear()));
  for (int row = 0; row < h_; ++row)  // rows counted from the top, as stored
    std::copy_n(&pixels_[static_cast<size_t>(row) * w_], w_, &grown[static_cast<size_t>(row) * width]);
  pixels_.swap(grown);
  w_ = width;
  h_ = height;
  DropGpu(*this);  // made for the old size
  Apply();
}

void Texture::Reload() const {
  auto again = Decode(path_, pixelsPerUnit_);
  if (again && again->w_ == w_ && again->h_ == h_)
    pixels_.swap(TextureAccess::Pixels(*again));
  else {
    if (again) LogWarning("IMAGE: '" + path_ + "' changed size on disk; drawn clear");
    pixels_.assign(static_cast<size_t>(w_) * h_, Pack(Color::Clear()));
  }
}

namespace {
FileCache<Texture>& Cache() {
  static FileCache<Texture> cache;
  return cache;
}
}  // namespace

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
  return Cache().Get(path, [&] { return Decode(path, WantedPixelsPerUnit()); });
}

size_t internal::ReleaseUnusedTextures() { return Cache().ReleaseUnused(); }

Vec2 Sprite::drawnSize() const {
  if (size.x > 0 && size.y > 0) return size;
  if (texture) {
    const auto k = static_cast<float>(texture->pixelsPerUnit());
    return {static_cast<float>(texture->width()) / k, static_cast<float>(texture->height()) / k};
  }
  return {10, 10};
}

}  // namespace eng
