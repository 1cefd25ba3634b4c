// The draw pass: world sprites by z (back to front), then the UI by layer and hierarchy.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <vector>

#include "engine/internal/backend.hpp"
#include "engine/internal/text.hpp"
#include "engine/internal/texture_access.hpp"
#include "engine/internal/ui_order.hpp"
#include "engine/internal/view.hpp"
#include "engine/log.hpp"
#include "engine/registry.hpp"
#include "engine/render.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace eng {
namespace {

bool g_drawEveryFrame = true;
bool g_picturesSeen = true;
Uint32 g_textureFormat = SDL_PIXELFORMAT_RGBA8888;
bool g_copyOpaque = false;

bool Opaque(const std::vector<uint32_t>& rgba) {
  return std::all_of(rgba.begin(), rgba.end(), [](uint32_t p) { return (p & 255) == 255; });
}

// A GL renderer (the browser's WebGL, --renderer gpu) takes RGBA bytes in memory order, which is
// SDL's ABGR8888, and has no RGBA8888: SDL would make every texture a converting wrapper and
// put each upload through its generic pixel blitter and a temporary copy. Turning the bytes of
// each pixel round ourselves gives the same pixels several times faster; on a slow phone a
// full-screen picture's upload went from tens of milliseconds to a few.
bool TakesBytesInOrder(SDL_Renderer* r) {
  static SDL_Renderer* asked = nullptr;
  static bool inOrder = false;
  if (r != asked) {
    asked = r;
    inOrder = false;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) == 0) {
      bool rgba = false, bytes = false;
      for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
        rgba = rgba || info.texture_formats[i] == SDL_PIXELFORMAT_RGBA8888;
        bytes = bytes || info.texture_formats[i] == SDL_PIXELFORMAT_ABGR8888;
      }
      inOrder = bytes && !rgba;
    }
  }
  return inOrder;
}

void TurnBytes(std::span<uint32_t> pixels) {
  for (uint32_t& p : pixels) p = SDL_Swap32(p);
}

SDL_Texture* Upload(Texture& t) {
  SDL_Renderer* r = internal::GetRenderer();
  auto& g = TextureAccess::Gpu(t);
  const bool inOrder = g_textureFormat == SDL_PIXELFORMAT_RGBA8888 && TakesBytesInOrder(r);
  if (!g.handle) {
    // In the window's layout the pixels are converted straight into the texture's memory.
    int access = g_textureFormat == SDL_PIXELFORMAT_RGBA8888 ? SDL_TEXTUREACCESS_STATIC
                                                             : SDL_TEXTUREACCESS_STREAMING;
    Uint32 format = inOrder ? Uint32{SDL_PIXELFORMAT_ABGR8888} : g_textureFormat;
    g.handle = SDL_CreateTexture(r, format, access, t.width(), t.height());
    if (!g.handle) return nullptr;
    SDL_SetTextureBlendMode(static_cast<SDL_Texture*>(g.handle), SDL_BLENDMODE_BLEND);
  }
  auto* gpu = static_cast<SDL_Texture*>(g.handle);
  if (g.version != t.version()) {
    const std::vector<uint32_t>& rgba = t.pixels();
    int pitch = t.width() * 4;
    // Only the rows that changed since the state the GPU holds, where that is known.
    SDL_Rect rows{0, 0, t.width(), t.height()};
    TextureAccess::ChangedRowsSince(t, g.version, rows.y, rows.h);
    const size_t first = static_cast<size_t>(rows.y) * static_cast<size_t>(t.width());
    const size_t count = static_cast<size_t>(rows.h) * static_cast<size_t>(t.width());
    if (inOrder) {
      // Turned for the upload and back: the texture's own pixels stay RGBA8888.
      auto& pixels = TextureAccess::Pixels(t);
      std::span<uint32_t> changed(pixels.data() + first, count);
      TurnBytes(changed);
      if (rows.h > 0) SDL_UpdateTexture(gpu, &rows, changed.data(), pitch);
      TurnBytes(changed);
    } else if (g_textureFormat == SDL_PIXELFORMAT_RGBA8888) {
      if (rows.h > 0) SDL_UpdateTexture(gpu, &rows, rgba.data() + first, pitch);
    } else if (void* to = nullptr; SDL_LockTexture(gpu, nullptr, &to, &pitch) == 0) {
      SDL_ConvertPixels(t.width(), t.height(), SDL_PIXELFORMAT_RGBA8888, rgba.data(),
                        t.width() * 4, g_textureFormat, to, pitch);
      SDL_UnlockTexture(gpu);
    }
    g.opaque = g_copyOpaque && Opaque(rgba);
    g.version = t.version();
    TextureAccess::Uploaded(t);
    t.ReleaseCpuCopy();
  }
  return gpu;
}

Uint8 Byte(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Where design units land on what is drawn into: the window (the view's placement on the glass)
// or a canvas of the view's own size. Design space is y-up; SDL is y-down.
struct Place {
  float x = 0, y = 0, sx = 1, sy = 1;
  SDL_FPoint Point(float dx, float dy) const {
    return {x + dx * sx, y + (Screen::kHeight - dy) * sy};
  }
};

Place PlaceOf(const internal::ViewPlacement& v) {
  return {static_cast<float>(v.x), static_cast<float>(v.y), v.scaleX(), v.scaleY()};
}

SDL_FRect ToScreen(const Place& at, Vec2 centre, Vec2 size) {
  SDL_FPoint p = at.Point(centre.x - size.x / 2, centre.y + size.y / 2);
  return {p.x, p.y, size.x * at.sx, size.y * at.sy};
}

// A window drawn in software copies a picture from a copy of it made at the size it has on the
// glass, pixel for pixel: SDL would otherwise stretch each picture through temporary surfaces in
// every frame, and a picture stretched once stays so until its size or pixels change. Past this
// many pixels a picture is stretched as it is drawn (nothing the game shows is near it).
constexpr long long kMostSizedPixels = 4096LL * 4096;

bool SizedCopies(const Place& at) { return g_copyOpaque && (at.sx != 1 || at.sy != 1); }

// Copies a picture keeps at most: a copy per size it stands at (one texture draws a machine's
// floor and its rails at five), the one used longest ago going first.
constexpr size_t kMostSizedCopies = 6;

// The copy of `t` at w x h output pixels, made with SDL's own filter (the one a stretched copy
// would use); `gpu` itself when it has that size or no copy can be made.
SDL_Texture* AtDrawnSize(SDL_Renderer* r, Texture& t, SDL_Texture* gpu, int w, int h) {
  if ((w == t.width() && h == t.height()) || w < 1 || h < 1 ||
      static_cast<long long>(w) * h > kMostSizedPixels)
    return gpu;
  auto& g = TextureAccess::Gpu(t);
  auto copy = std::find_if(g.sized.begin(), g.sized.end(),
                           [&](const auto& s) { return s.w == w && s.h == h; });
  if (copy != g.sized.end()) {
    std::rotate(copy, copy + 1, g.sized.end());  // the last one is the one used latest
    copy = g.sized.end() - 1;
    if (copy->version == g.version) return static_cast<SDL_Texture*>(copy->handle);
  } else {
    if (g.sized.size() >= kMostSizedCopies) {
      SDL_DestroyTexture(static_cast<SDL_Texture*>(g.sized.front().handle));
      g.sized.erase(g.sized.begin());
    }
    auto* made = SDL_CreateTexture(r, g_textureFormat, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!made) return gpu;
    g.sized.push_back({made, w, h, ~0ul});
    copy = g.sized.end() - 1;
  }
  auto* sized = static_cast<SDL_Texture*>(copy->handle);
  SDL_Texture* target = SDL_GetRenderTarget(r);
  if (SDL_SetRenderTarget(r, sized) != 0) return gpu;
  SDL_SetTextureColorMod(gpu, 255, 255, 255);
  SDL_SetTextureAlphaMod(gpu, 255);
  SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_NONE);  // alpha and all, as the picture has it
  SDL_RenderCopy(r, gpu, nullptr, nullptr);
  SDL_SetRenderTarget(r, target);
  copy->version = g.version;
  return sized;
}

// The colour, alpha and blending of one picture, set on its texture (or, without one, on the
// renderer's fill); a picture of `w` x `h` output pixels (0: drawn stretched) is taken from its
// copy of that size. Returns the texture, or nullptr for a fill.
SDL_Texture* Prepare(SDL_Renderer* r, Texture* tex, Color color, float angle, int w = 0,
                     int h = 0) {
  SDL_Texture* gpu = tex ? Upload(*tex) : nullptr;
  if (gpu && w > 0) gpu = AtDrawnSize(r, *tex, gpu, w, h);
  if (!gpu) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
    return nullptr;
  }
  SDL_SetTextureColorMod(gpu, Byte(color.r), Byte(color.g), Byte(color.b));
  SDL_SetTextureAlphaMod(gpu, Byte(color.a));
  // An opaque picture at full alpha blends to itself: a plain copy gives the same pixels. Not
  // when turned: the corners around a turned picture are clear, and a copy would paint them.
  bool copy = TextureAccess::Gpu(*tex).opaque && Byte(color.a) == 255 && angle == 0;
  SDL_SetTextureBlendMode(gpu, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  return gpu;
}

int Pixels(float v) { return static_cast<int>(std::lround(v)); }

// A picture copied pixel for pixel from its copy at its drawn size: its corner on a whole pixel,
// its size that of the copy (counted from its size alone, so a moving picture keeps one copy).
void DrawSized(const Place& at, Texture* tex, Color color, Vec2 centre, Vec2 size, float angle,
               float tileX) {
  SDL_Renderer* r = internal::GetRenderer();
  SDL_FRect box = ToScreen(at, centre, size);
  const int total = Pixels(box.w), h = Pixels(box.h);
  const int w = tileX <= 1 ? total : Pixels(box.w / tileX);
  SDL_Texture* gpu = Prepare(r, tex, color, angle, w, h);
  if (!gpu) return;
  const float x = std::round(box.x + (box.w - static_cast<float>(total)) / 2);
  const float y = std::round(box.y + (box.h - static_cast<float>(h)) / 2);
  if (tileX <= 1) {
    SDL_FRect dst{x, y, static_cast<float>(w), static_cast<float>(h)};
    if (angle == 0)
      SDL_RenderCopyF(r, gpu, nullptr, &dst);
    else
      SDL_RenderCopyExF(r, gpu, nullptr, &dst, -angle, nullptr, SDL_FLIP_NONE);
    return;
  }
  for (int from = 0; from < total; from += w) {
    const int part = std::min(w, total - from);
    SDL_Rect src{0, 0, part, h};
    SDL_FRect dst{x + static_cast<float>(from), y, static_cast<float>(part), static_cast<float>(h)};
    SDL_RenderCopyF(r, gpu, &src, &dst);
  }
}

void DrawQuad(const Place& at, Texture* tex, Color color, Vec2 centre, Vec2 size, float angle,
              float tileX) {
  SDL_Renderer* r = internal::GetRenderer();
  SDL_FRect dst = ToScreen(at, centre, size);
  if (tex && SizedCopies(at) && dst.w >= 1 && dst.h >= 1)
    return DrawSized(at, tex, color, centre, size, angle, tileX);
  SDL_Texture* gpu = Prepare(r, tex, color, angle);
  if (!gpu) {
    SDL_RenderFillRectF(r, &dst);
    return;
  }
  if (tileX <= 1) {
    // The software renderer's rotating copy is several times slower: use it only when needed.
    if (angle == 0)
      SDL_RenderCopyF(r, gpu, nullptr, &dst);
    else
      SDL_RenderCopyExF(r, gpu, nullptr, &dst, -angle, nullptr, SDL_FLIP_NONE);
    return;
  }
  int n = static_cast<int>(std::ceil(tileX));
  float w = size.x * at.sx / tileX;
  for (int i = 0; i < n; ++i) {
    SDL_FRect part{dst.x + w * i, dst.y, std::min(w, dst.x + dst.w - (dst.x + w * i)), dst.h};
    SDL_Rect src{0, 0, static_cast<int>(tex->width() * part.w / w), tex->height()};
    SDL_RenderCopyF(r, gpu, &src, &part);
  }
}

// What one frame shows, gathered before anything is drawn: the frame is drawn from this list, and
// a windowed frame whose list equals the last drawn one is not drawn at all. Textures are named by
// version, which no two states of any two textures share, so a pixel change shows as a new value.
struct Item {
  Texture* tex;  // valid for the frame that gathered it only
  unsigned long version;
  Color color;
  Vec2 centre, size;
  float angle, tileX;
  bool text, outline;
  size_t first, count;  // a label's vertices in Picture::vertices
};

struct Picture {
  std::vector<Item> items;
  std::vector<UiVertex> vertices;
};

bool Same(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool Same(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }

bool Same(const Item& a, const Item& b) {
  return a.version == b.version && Same(a.color, b.color) && Same(a.centre, b.centre) &&
         Same(a.size, b.size) && a.angle == b.angle && a.tileX == b.tileX && a.text == b.text &&
         a.outline == b.outline && a.first == b.first && a.count == b.count;
}

bool Same(const Picture& a, const Picture& b) {
  if (a.items.size() != b.items.size() || a.vertices.size() != b.vertices.size()) return false;
  for (size_t i = 0; i < a.items.size(); ++i)
    if (!Same(a.items[i], b.items[i])) return false;
  for (size_t i = 0; i < a.vertices.size(); ++i) {
    const UiVertex &u = a.vertices[i], &v = b.vertices[i];
    if (!Same(u.position, v.position) || !Same(u.color, v.color) || !Same(u.uv, v.uv)) return false;
  }
  return true;
}

void AddQuad(Picture& p, Texture* tex, Color color, Vec2 centre, Vec2 size, float angle,
             float tileX = 1) {
  if (color.a <= 0) return;  // draws nothing
  p.items.push_back({tex, tex ? tex->version() : 0ul, color, centre, size, angle, tileX, false,
                     false, 0, 0});
}

void GatherSprites(Picture& p) {
  std::vector<Sprite*> sprites;
  for (GameObject* o : World::AllObjects()) {
    if (o->destroying() || !o->activeInHierarchy()) continue;
    for (auto& c : o->components())
      if (auto* s = dynamic_cast<Sprite*>(c.get()); s && s->enabled) sprites.push_back(s);
  }
  std::stable_sort(sprites.begin(), sprites.end(), [](Sprite* a, Sprite* b) {
    return a->gameObject().position().z > b->gameObject().position().z;
  });
  for (Sprite* s : sprites)
    AddQuad(p, s->texture.get(), s->color, s->gameObject().position().xy(), s->drawnSize(),
            s->gameObject().angle(), s->tileX);
}

// A label's glyphs are rasterised at the size the glass shows them (`scale` output pixels a
// design unit), not stretched from the design size.
void GatherLabel(Picture& p, const Label& label, float scale) {
  std::vector<UiVertex> mesh = internal::LabelMesh(label, scale);
  for (auto& c : label.gameObject().components())
    if (auto* m = dynamic_cast<MeshModifier*>(c.get()); m && m->enabled) m->ModifyMesh(mesh);
  auto atlas = internal::FontAtlas(internal::DrawnPixelSize(label, scale));
  if (mesh.empty() || !atlas) return;
  Item it{atlas.get(), atlas->version(), Color::White(), {}, {}, 0, 1, true, label.outline,
          p.vertices.size(), mesh.size()};
  p.vertices.insert(p.vertices.end(), mesh.begin(), mesh.end());
  p.items.push_back(it);
}

void GatherWidgets(Picture& p, float scale) {
  for (Widget* w : internal::WidgetsInDrawOrder()) {
    if (!w->gameObject().activeInHierarchy()) continue;
    if (auto* img = dynamic_cast<Image*>(w)) {
      Color c = img->color;
      if (Button* b = img->gameObject().GetComponent<Button>()) c = b->Tint(c);
      AddQuad(p, img->texture.get(), c, w->gameObject().position().xy(), w->size,
              w->gameObject().angle());
    } else if (auto* label = dynamic_cast<Label*>(w)) {
      GatherLabel(p, *label, scale);
    }
  }
}

// Output pixels a design unit, for text: the smaller of across and down, which differ by a
// pixel's rounding; exactly 1 at the design's own size (every headless run).
float TextScale(const internal::ViewPlacement& v) { return std::min(v.scaleX(), v.scaleY()); }

Picture Gather(const internal::ViewPlacement& v) {
  const float scale = TextScale(v);
  for (;;) {
    long long growths = internal::AtlasGrowths();
    Picture p;
    GatherSprites(p);
    GatherWidgets(p, scale);
    if (internal::AtlasGrowths() == growths) return p;  // else the glyphs are all there now
  }
}

// A software window fills a label's triangles a pixel at a time through SDL's slowest blitter,
// its outline five times over: on a large window the labels cost more than every other picture
// together. It keeps each label's picture instead, drawn once into a picture of its own and
// copied in each frame it looks the same (the same glyphs, colours and whole-pixel offsets).
struct LabelPicture {
  Texture* atlas;
  unsigned long version;
  int w, h;
  std::vector<SDL_Vertex> verts;  // relative to the picture's corner
  SDL_Texture* texture;
  long long frame;  // last drawn in
};

struct LabelPictures {
  std::vector<LabelPicture> kept;
  long long frame = 0;
};

LabelPictures& Labels() {
  static LabelPictures l;
  return l;
}

bool SameVertices(const std::vector<SDL_Vertex>& a, const std::vector<SDL_Vertex>& b) {
  return a.size() == b.size() &&
         std::memcmp(a.data(), b.data(), a.size() * sizeof(SDL_Vertex)) == 0;
}

// The picture of the triangles `verts` (output pixels) at whole-pixel corner (x, y), w x h.
SDL_Texture* LabelPictureOf(SDL_Renderer* r, SDL_Texture* gpu, Texture* atlas,
                            std::vector<SDL_Vertex> verts, const std::vector<int>& idx, int x,
                            int y, int w, int h) {
  for (SDL_Vertex& v : verts) {
    v.position.x -= static_cast<float>(x);
    v.position.y -= static_cast<float>(y);
  }
  LabelPictures& l = Labels();
  for (LabelPicture& k : l.kept)
    if (k.atlas == atlas && k.version == atlas->version() && k.w == w && k.h == h &&
        SameVertices(k.verts, verts)) {
      k.frame = l.frame;
      return k.texture;
    }
  SDL_Texture* target = SDL_GetRenderTarget(r);
  SDL_Texture* drawn = SDL_CreateTexture(r, g_textureFormat, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!drawn) return nullptr;
  std::vector<uint32_t> px(static_cast<size_t>(w) * h);
  SDL_Texture* kept = nullptr;
  if (SDL_SetRenderTarget(r, drawn) == 0) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    SDL_SetTextureColorMod(gpu, 255, 255, 255);
    SDL_SetTextureAlphaMod(gpu, 255);
    SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r, gpu, verts.data(), static_cast<int>(verts.size()), idx.data(),
                       static_cast<int>(idx.size()));
    // Blending onto clear leaves colours times coverage: back to straight alpha for the copy.
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4) == 0) {
      for (uint32_t& c : px) {
        uint32_t a = c >> 24;
        if (a == 0 || a == 255) continue;
        auto un = [a](uint32_t v) { return std::min<uint32_t>(255, (v * 255 + a / 2) / a); };
        c = a << 24 | un((c >> 16) & 255) << 16 | un((c >> 8) & 255) << 8 | un(c & 255);
      }
      kept = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
      if (kept) {
        SDL_UpdateTexture(kept, nullptr, px.data(), w * 4);
        SDL_SetTextureBlendMode(kept, SDL_BLENDMODE_BLEND);
      }
    }
  }
  SDL_SetRenderTarget(r, target);
  SDL_DestroyTexture(drawn);
  if (kept) l.kept.push_back({atlas, atlas->version(), w, h, std::move(verts), kept, l.frame});
  return kept;
}

// After a frame: pictures of labels it did not draw go.
void ForgetUndrawnLabels() {
  LabelPictures& l = Labels();
  std::erase_if(l.kept, [&](const LabelPicture& k) {
    if (k.frame == l.frame) return false;
    SDL_DestroyTexture(k.texture);
    return true;
  });
  ++l.frame;
}

void DrawText(const Place& at, const Picture& p, const Item& it) {
  SDL_Texture* gpu = Upload(*it.tex);
  SDL_Renderer* r = internal::GetRenderer();
  // Glyphs rasterised at the glass's size land on whole pixels, so each is drawn pixel for
  // pixel and a stem's edge stays one pixel wide; at the design's own size (headless runs)
  // labels keep the places they have always been drawn at.
  const bool snap = at.sx != 1 || at.sy != 1;
  std::vector<SDL_Vertex> verts;
  std::vector<int> idx;
  auto emit = [&](Vec2 shift, bool shadow) {
    for (size_t q = 0; q + 3 < it.count; q += 4) {
      int base = static_cast<int>(verts.size());
      const UiVertex& corner = p.vertices[it.first + q];
      SDL_FPoint c0 = at.Point(corner.position.x + shift.x, corner.position.y + shift.y);
      SDL_FPoint nudge{snap ? std::round(c0.x) - c0.x : 0, snap ? std::round(c0.y) - c0.y : 0};
      for (size_t k = 0; k < 4; ++k) {
        const UiVertex& v = p.vertices[it.first + q + k];
        Color c = shadow ? Color{0, 0, 0, v.color.a * 0.8f} : v.color;
        SDL_FPoint pt = at.Point(v.position.x + shift.x, v.position.y + shift.y);
        verts.push_back({{pt.x + nudge.x, pt.y + nudge.y},
                         {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)},
                         {v.uv.x, v.uv.y}});
      }
      for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
    }
  };
  if (it.outline)
    for (Vec2 d : {Vec2{-1.5f, 0}, Vec2{1.5f, 0}, Vec2{0, -1.5f}, Vec2{0, 1.5f}, Vec2{1.5f, -1.5f}})
      emit(d, true);
  emit({0, 0}, false);
  if (verts.empty()) return;
  if (SizedCopies(at)) {
    float x0 = verts[0].position.x, y0 = verts[0].position.y, x1 = x0, y1 = y0;
    for (const SDL_Vertex& v : verts) {
      x0 = std::min(x0, v.position.x);
      y0 = std::min(y0, v.position.y);
      x1 = std::max(x1, v.position.x);
      y1 = std::max(y1, v.position.y);
    }
    const int x = static_cast<int>(std::floor(x0)), y = static_cast<int>(std::floor(y0));
    const int w = static_cast<int>(std::ceil(x1)) - x, h = static_cast<int>(std::ceil(y1)) - y;
    if (w > 0 && h > 0 && static_cast<long long>(w) * h <= kMostSizedPixels) {
      if (SDL_Texture* pic = LabelPictureOf(r, gpu, it.tex, verts, idx, x, y, w, h)) {
        SDL_Rect dst{x, y, w, h};
        SDL_RenderCopy(r, pic, nullptr, &dst);
        return;
      }
    }
  }
  SDL_SetTextureColorMod(gpu, 255, 255, 255);
  SDL_SetTextureAlphaMod(gpu, 255);
  SDL_RenderGeometry(r, gpu, verts.data(), static_cast<int>(verts.size()), idx.data(),
                     static_cast<int>(idx.size()));
}

// A picture that covers the whole view (a screen's backdrop, an overlay that dims the screen)
// reaches the glass's edges. Above and below it its top and bottom rows are stretched out to
// the edges: the backdrops' top and bottom edges are calm (a cabinet's top strip and panel, the
// sky at the loading screen's and lobby's), so a tall phone sees the same backdrop going on.
// Beside it, copies of it follow, darker, so the screen in the middle stays the one that plays:
// a cabinet stands in a row of unlit cabinets, as machines stand in a hall, and the skies of the
// loading screen and the lobby, drawn the same at their left and right edges, go on with their
// rays. (A stretched side column would smear a rail or a button's socket across half of a wide
// screen; mirrored copies would show the cabinets' painted numbers backwards.) A one-colour
// overlay is one colour anyway.
constexpr float kBesideShade = 0.45f;

bool CoversView(const Item& it, const internal::ViewPlacement& v) {
  if (it.text || it.angle != 0 || it.tileX > 1) return false;
  float left = it.centre.x - it.size.x / 2, right = it.centre.x + it.size.x / 2;
  float bottom = it.centre.y - it.size.y / 2, top = it.centre.y + it.size.y / 2;
  return left <= 0 && right >= static_cast<float>(v.viewW) && top >= Screen::kHeight &&
         bottom <= static_cast<float>(Screen::kHeight - v.viewH);
}

// Parts a software window draws again before it draws the whole picture instead.
constexpr size_t kMostChanges = 16;

bool Overlaps(const SDL_FRect& a, const SDL_Rect& b) {
  return a.w > 0 && a.h > 0 && a.x < static_cast<float>(b.x + b.w) && a.x + a.w > static_cast<float>(b.x) &&
         a.y < static_cast<float>(b.y + b.h) && a.y + a.h > static_cast<float>(b.y);
}

// Copies what of src -> dst lies in `band` (the clip rectangle already set): only the source
// pixels that reach the band, stretched to where the whole copy would put them. SDL's software
// renderer stretches a tinted copy into a temporary picture of the copy's whole size before it
// clips, which for a cabinet copy a pixel wide beside the design area cost milliseconds a frame.
void CopyWithin(SDL_Renderer* r, SDL_Texture* gpu, const SDL_Rect& src, const SDL_FRect& dst,
                const SDL_Rect& band) {
  const float perX = static_cast<float>(src.w) / dst.w, perY = static_cast<float>(src.h) / dst.h;
  const float x0 = std::max(dst.x, static_cast<float>(band.x));
  const float x1 = std::min(dst.x + dst.w, static_cast<float>(band.x + band.w));
  const float y0 = std::max(dst.y, static_cast<float>(band.y));
  const float y1 = std::min(dst.y + dst.h, static_cast<float>(band.y + band.h));
  // Whole source pixels covering the visible part, and where they land in the whole copy.
  int sx0 = src.x + static_cast<int>(std::floor((x0 - dst.x) * perX));
  int sx1 = src.x + static_cast<int>(std::ceil((x1 - dst.x) * perX));
  int sy0 = src.y + static_cast<int>(std::floor((y0 - dst.y) * perY));
  int sy1 = src.y + static_cast<int>(std::ceil((y1 - dst.y) * perY));
  sx0 = std::min(sx0, src.x + src.w - 1);
  sy0 = std::min(sy0, src.y + src.h - 1);
  sx1 = std::clamp(sx1, sx0 + 1, src.x + src.w);
  sy1 = std::clamp(sy1, sy0 + 1, src.y + src.h);
  SDL_Rect part{sx0, sy0, sx1 - sx0, sy1 - sy0};
  SDL_FRect to{dst.x + static_cast<float>(sx0 - src.x) / perX,
               dst.y + static_cast<float>(sy0 - src.y) / perY, static_cast<float>(part.w) / perX,
               static_cast<float>(part.h) / perY};
  SDL_RenderCopyF(r, gpu, &part, &to);
}

// Draws what of `it` lies in `band`, a part of the glass beside the design area.
void DrawBleed(const Item& it, const internal::ViewPlacement& v, const SDL_Rect& band) {
  SDL_Renderer* r = internal::GetRenderer();
  SDL_FRect box = ToScreen(PlaceOf(v), it.centre, it.size);
  if (box.w <= 0 || box.h <= 0) return;
  const float glassH = static_cast<float>(v.outputH);
  const int tw = it.tex ? it.tex->width() : 1, th = it.tex ? it.tex->height() : 1;
  // The copies left and right of the picture (k = 0) that reach into the band.
  int first = static_cast<int>(std::floor((static_cast<float>(band.x) - box.x) / box.w));
  int last = static_cast<int>(std::floor((static_cast<float>(band.x + band.w) - box.x) / box.w));
  for (int k = first; k <= last; ++k) {
    Color c = it.color;
    if (k != 0 && it.tex) c = {c.r * kBesideShade, c.g * kBesideShade, c.b * kBesideShade, c.a};
    SDL_Texture* gpu = Prepare(r, it.tex, c, 0);
    const float x = box.x + static_cast<float>(k) * box.w;
    // The copy itself, then its top row up to the glass's top, its bottom row down to its foot.
    const struct {
      SDL_FRect dst;
      SDL_Rect src;
    } pieces[] = {
        {{x, box.y, box.w, box.h}, {0, 0, tw, th}},
        {{x, 0, box.w, box.y}, {0, 0, tw, 1}},
        {{x, box.y + box.h, box.w, glassH - (box.y + box.h)}, {0, th - 1, tw, 1}},
    };
    for (const auto& piece : pieces) {
      if (!Overlaps(piece.dst, band)) continue;
      if (gpu)
        CopyWithin(r, gpu, piece.src, piece.dst, band);
      else
        SDL_RenderFillRectF(r, &piece.dst);
    }
  }
}

// The glass beside the design area: the bands above and below it, then left and right of it.
std::vector<SDL_Rect> Bands(const internal::ViewPlacement& v) {
  std::vector<SDL_Rect> bands;
  for (SDL_Rect b : {SDL_Rect{0, 0, v.outputW, v.y}, SDL_Rect{0, v.y + v.h, v.outputW, v.outputH - v.y - v.h},
                     SDL_Rect{0, v.y, v.x, v.h}, SDL_Rect{v.x + v.w, v.y, v.outputW - v.x - v.w, v.h}})
    if (b.w > 0 && b.h > 0) bands.push_back(b);
  return bands;
}

SDL_Rect Reach(const Place& at, const Picture& p, const Item& it);

// Every item, or those that reach into `part`.
void DrawItems(const Place& at, const Picture& p, const SDL_Rect* part = nullptr) {
  for (const Item& it : p.items) {
    if (part) {
      SDL_Rect reach = Reach(at, p, it);
      if (!SDL_HasIntersection(&reach, part)) continue;
    }
    if (it.text)
      DrawText(at, p, it);
    else
      DrawQuad(at, it.tex, it.color, it.centre, it.size, it.angle, it.tileX);
  }
}

// The output pixels an item can touch: its box (turned, the box round its turned corners), a
// label's vertices and its outline; widened by a few pixels for whole-pixel placing and
// filtering. Reads no texture: the item may be last frame's, its texture gone.
SDL_Rect Reach(const Place& at, const Picture& p, const Item& it) {
  float x0, y0, x1, y1, pad = 3;
  if (it.text) {
    if (it.count == 0) return {0, 0, 0, 0};
    SDL_FPoint c = at.Point(p.vertices[it.first].position.x, p.vertices[it.first].position.y);
    x0 = x1 = c.x;
    y0 = y1 = c.y;
    for (size_t k = it.first; k < it.first + it.count; ++k) {
      c = at.Point(p.vertices[k].position.x, p.vertices[k].position.y);
      x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    if (it.outline) pad += 1.5f * std::max(at.sx, at.sy);
  } else {
    SDL_FRect b = ToScreen(at, it.centre, it.size);
    float half = it.angle != 0 ? std::hypot(b.w, b.h) / 2 : 0;
    x0 = it.angle != 0 ? b.x + b.w / 2 - half : b.x;
    y0 = it.angle != 0 ? b.y + b.h / 2 - half : b.y;
    x1 = it.angle != 0 ? b.x + b.w / 2 + half : b.x + b.w;
    y1 = it.angle != 0 ? b.y + b.h / 2 + half : b.y + b.h;
  }
  const int left = static_cast<int>(std::floor(x0 - pad)), top = static_cast<int>(std::floor(y0 - pad));
  return {left, top, static_cast<int>(std::ceil(x1 + pad)) - left, static_cast<int>(std::ceil(y1 + pad)) - top};
}

bool SameText(const Picture& a, const Item& x, const Picture& b, const Item& y) {
  for (size_t k = 0; k < x.count; ++k) {
    const UiVertex &u = a.vertices[x.first + k], &w = b.vertices[y.first + k];
    if (!Same(u.position, w.position) || !Same(u.color, w.color) || !Same(u.uv, w.uv)) return false;
  }
  return true;
}

// Where a software window's picture `now` differs from `before`, drawn on the same glass: the
// places of the items that changed, as they were and as they are (an item's order counts). Empty
// when the whole picture must be drawn: a picture that covers the view changed (it reaches the
// glass's edges), or the changes are spread over most of the design area.
std::vector<SDL_Rect> Changes(const Picture& before, const Picture& now, const internal::ViewPlacement& v) {
  const Place at = PlaceOf(v);
  const SDL_Rect area{v.x, v.y, v.w, v.h};
  std::vector<SDL_Rect> changed;
  auto add = [&](const Picture& p, const Item& it) {
    if (CoversView(it, v)) return false;
    SDL_Rect reach = Reach(at, p, it), on;
    if (!SDL_IntersectRect(&reach, &area, &on)) return true;
    // Parts that overlap are drawn as one: a moving ball's place before and after.
    for (size_t k = 0; k < changed.size();)
      if (SDL_HasIntersection(&changed[k], &on)) {
        SDL_UnionRect(&changed[k], &on, &on);
        changed.erase(changed.begin() + static_cast<long>(k));
        k = 0;
      } else {
        ++k;
      }
    changed.push_back(on);
    long long pixels = 0;
    for (const SDL_Rect& c : changed) pixels += static_cast<long long>(c.w) * c.h;
    return changed.size() <= kMostChanges && pixels * 2 <= static_cast<long long>(area.w) * area.h;
  };
  const size_t n = std::max(before.items.size(), now.items.size());
  for (size_t i = 0; i < n; ++i) {
    const Item* was = i < before.items.size() ? &before.items[i] : nullptr;
    const Item* is = i < now.items.size() ? &now.items[i] : nullptr;
    if (was && is && Same(*was, *is) && (!is->text || SameText(before, *was, now, *is))) continue;
    if ((was && !add(before, *was)) || (is && !add(now, *is))) return {};
  }
  return changed;
}

// Draws `p`, all of it, or (a software window whose last picture is still on it) only within
// `only`, each part from black up.
void Render(const Picture& p, const internal::ViewPlacement& v, const std::vector<SDL_Rect>& only = {}) {
  SDL_Renderer* r = internal::GetRenderer();
  if (!r) return;
  const Place at = PlaceOf(v);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  if (!only.empty()) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    for (const SDL_Rect& part : only) {
      SDL_RenderSetClipRect(r, &part);
      SDL_RenderFillRect(r, &part);
      DrawItems(at, p, &part);
    }
    SDL_RenderSetClipRect(r, nullptr);
    ForgetUndrawnLabels();
    return;
  }
  // What the design area shows stays inside it (a ball leaving the field, a picture partly
  // off the design's edge).
  const SDL_Rect area{v.x, v.y, v.w, v.h};
  const bool clip = !v.fillsGlass();
  SDL_RenderClear(r);
  if (clip) SDL_RenderSetClipRect(r, &area);
  DrawItems(at, p);
  if (clip) SDL_RenderSetClipRect(r, nullptr);
  ForgetUndrawnLabels();
  if (v.fillsGlass()) return;
  // The rest of the glass, in draw order: the backdrop, then what dims it.
  for (const SDL_Rect& band : Bands(v)) {
    SDL_RenderSetClipRect(r, &band);
    for (const Item& it : p.items)
      if (CoversView(it, v)) DrawBleed(it, v, band);
  }
  SDL_RenderSetClipRect(r, nullptr);
}

struct Shown {
  Picture last;
  internal::ViewPlacement view;
  bool stale = true;  // nothing drawn yet, or the window lost what it showed
  long long draws = 0;
};

Shown& OnScreen() {
  static Shown s;
  return s;
}

// Draws and shows `p`, and remembers it as what the window shows. A window drawn in software
// keeps its last picture, so only where the picture changed is drawn again: in play that is a
// ball, the gauge and a count, not the whole cabinet (on a large window, most of a frame's cost).
void Show(Picture p, const internal::ViewPlacement& v) {
  const Shown& s = OnScreen();
  Render(p, v, g_copyOpaque && !s.stale && v == s.view ? Changes(s.last, p, v) : std::vector<SDL_Rect>{});
  if (SDL_Renderer* r = internal::GetRenderer()) SDL_RenderPresent(r);
  OnScreen().last = std::move(p);
  OnScreen().view = v;
  OnScreen().stale = false;
  ++OnScreen().draws;
}

}  // namespace

void Renderer::DrawFrame() {
  internal::ViewPlacement v = internal::CurrentView();
  Show(Gather(v), v);
}

bool Renderer::DrawIfChanged() {
  internal::ViewPlacement v = internal::CurrentView();
  Picture p = Gather(v);
  if (!OnScreen().stale && v == OnScreen().view && Same(p, OnScreen().last)) return false;
  Show(std::move(p), v);
  return true;
}

void Renderer::Invalidate() { OnScreen().stale = true; }
long long Renderer::drawCount() { return OnScreen().draws; }
void Renderer::ResetDrawCount() { OnScreen().draws = 0; }

void Renderer::SetDrawEveryFrame(bool on) { g_drawEveryFrame = on; }
void Renderer::SetPicturesSeen(bool on) { g_picturesSeen = on; }
void Renderer::Upload(Texture& texture) {
  if (internal::GetRenderer()) eng::Upload(texture);
}
bool Renderer::picturesSeen() { return g_picturesSeen; }

namespace internal {
bool DrawEveryFrame() { return g_drawEveryFrame; }

// SDL blends a texture into the window fastest when both share a layout.
void DrawForWindow(bool on) {
  for (LabelPicture& k : Labels().kept) SDL_DestroyTexture(k.texture);
  Labels().kept.clear();
  Uint32 window = GetWindow() ? SDL_GetWindowPixelFormat(GetWindow()) : 0;
  bool bgr = window == SDL_PIXELFORMAT_BGR888 || window == SDL_PIXELFORMAT_ABGR8888;
  g_textureFormat = !on ? SDL_PIXELFORMAT_RGBA8888
                        : bgr ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_ARGB8888;
  g_copyOpaque = on;
}
}  // namespace internal

bool Renderer::Screenshot(const std::string& file) {
  SDL_Renderer* r = internal::GetRenderer();
  if (!r) return false;
  internal::ViewPlacement v = internal::CurrentView();
  Picture p = Gather(v);
  Render(p, v);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  bool ok = s && SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0 &&
            IMG_SavePNG(s, file.c_str()) == 0;
  if (!ok) LogError("RENDER: screenshot " + file + " failed: " + SDL_GetError());
  if (s) SDL_FreeSurface(s);
  SDL_RenderPresent(r);
  OnScreen().last = std::move(p);
  OnScreen().view = v;
  OnScreen().stale = false;
  return ok;
}

}  // namespace eng

namespace eng {
ENG_COMPONENT(Sprite, Field("texture", &Sprite::texture), Field("color", &Sprite::color),
              Field("size", &Sprite::size), Field("tileX", &Sprite::tileX));
}  // namespace eng
