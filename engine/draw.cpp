// The draw pass: world sprites by z (back to front), then the UI by layer and hierarchy.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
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

void TurnBytes(std::vector<uint32_t>& pixels) {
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
    if (inOrder) {
      // Turned for the upload and back: the texture's own pixels stay RGBA8888.
      auto& pixels = TextureAccess::Pixels(t);
      TurnBytes(pixels);
      SDL_UpdateTexture(gpu, nullptr, pixels.data(), pitch);
      TurnBytes(pixels);
    } else if (g_textureFormat == SDL_PIXELFORMAT_RGBA8888) {
      SDL_UpdateTexture(gpu, nullptr, rgba.data(), pitch);
    } else if (void* to = nullptr; SDL_LockTexture(gpu, nullptr, &to, &pitch) == 0) {
      SDL_ConvertPixels(t.width(), t.height(), SDL_PIXELFORMAT_RGBA8888, rgba.data(),
                        t.width() * 4, g_textureFormat, to, pitch);
      SDL_UnlockTexture(gpu);
    }
    g.opaque = g_copyOpaque && Opaque(rgba);
    g.version = t.version();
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

// The colour, alpha and blending of one picture, set on its texture (or, without one, on the
// renderer's fill). Returns the texture, or nullptr for a fill.
SDL_Texture* Prepare(SDL_Renderer* r, Texture* tex, Color color, float angle) {
  SDL_Texture* gpu = tex ? Upload(*tex) : nullptr;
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

void DrawQuad(const Place& at, Texture* tex, Color color, Vec2 centre, Vec2 size, float angle,
              float tileX) {
  SDL_Renderer* r = internal::GetRenderer();
  SDL_FRect dst = ToScreen(at, centre, size);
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

void GatherLabel(Picture& p, const Label& label) {
  std::vector<UiVertex> mesh = label.BuildMesh();
  for (auto& c : label.gameObject().components())
    if (auto* m = dynamic_cast<MeshModifier*>(c.get()); m && m->enabled) m->ModifyMesh(mesh);
  auto atlas = internal::FontAtlas(label.DrawnFontSize());
  if (mesh.empty() || !atlas) return;
  Item it{atlas.get(), atlas->version(), Color::White(), {}, {}, 0, 1, true, label.outline,
          p.vertices.size(), mesh.size()};
  p.vertices.insert(p.vertices.end(), mesh.begin(), mesh.end());
  p.items.push_back(it);
}

void GatherWidgets(Picture& p) {
  for (Widget* w : internal::WidgetsInDrawOrder()) {
    if (!w->gameObject().activeInHierarchy()) continue;
    if (auto* img = dynamic_cast<Image*>(w)) {
      Color c = img->color;
      if (Button* b = img->gameObject().GetComponent<Button>()) c = b->Tint(c);
      AddQuad(p, img->texture.get(), c, w->gameObject().position().xy(), w->size,
              w->gameObject().angle());
    } else if (auto* label = dynamic_cast<Label*>(w)) {
      GatherLabel(p, *label);
    }
  }
}

Picture Gather() {
  for (;;) {
    long long growths = internal::AtlasGrowths();
    Picture p;
    GatherSprites(p);
    GatherWidgets(p);
    if (internal::AtlasGrowths() == growths) return p;  // else the glyphs are all there now
  }
}

void DrawText(const Place& at, const Picture& p, const Item& it) {
  SDL_Texture* gpu = Upload(*it.tex);
  auto emit = [&](Vec2 shift, bool shadow) {
    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    for (size_t q = 0; q + 3 < it.count; q += 4) {
      int base = static_cast<int>(verts.size());
      for (size_t k = 0; k < 4; ++k) {
        const UiVertex& v = p.vertices[it.first + q + k];
        Color c = shadow ? Color{0, 0, 0, v.color.a * 0.8f} : v.color;
        verts.push_back({at.Point(v.position.x + shift.x, v.position.y + shift.y),
                         {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)},
                         {v.uv.x, v.uv.y}});
      }
      for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
    }
    SDL_SetTextureColorMod(gpu, 255, 255, 255);
    SDL_SetTextureAlphaMod(gpu, 255);
    SDL_RenderGeometry(internal::GetRenderer(), gpu, verts.data(), static_cast<int>(verts.size()),
                       idx.data(), static_cast<int>(idx.size()));
  };
  if (it.outline)
    for (Vec2 d : {Vec2{-1.5f, 0}, Vec2{1.5f, 0}, Vec2{0, -1.5f}, Vec2{0, 1.5f}, Vec2{1.5f, -1.5f}})
      emit(d, true);
  emit({0, 0}, false);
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

bool Overlaps(const SDL_FRect& a, const SDL_Rect& b) {
  return a.w > 0 && a.h > 0 && a.x < static_cast<float>(b.x + b.w) && a.x + a.w > static_cast<float>(b.x) &&
         a.y < static_cast<float>(b.y + b.h) && a.y + a.h > static_cast<float>(b.y);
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
        SDL_RenderCopyF(r, gpu, &piece.src, &piece.dst);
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

// A software window whose design area is not the view's own size (resized, full screen) draws
// the design area at the view's size and stretches it once, rather than stretching each picture
// on its own (which SDL does through temporary surfaces, per picture and per frame).
struct Canvas {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
};

Canvas& TheCanvas() {
  static Canvas c;
  return c;
}

void DropCanvas() {
  if (TheCanvas().texture) SDL_DestroyTexture(TheCanvas().texture);
  TheCanvas() = Canvas{};
}

SDL_Texture* CanvasFor(SDL_Renderer* r, const internal::ViewPlacement& v) {
  // A design area at one pixel a unit is drawn straight, wherever it sits on the glass.
  if (!g_copyOpaque || (v.w == v.viewW && v.h == v.viewH)) return nullptr;
  Canvas& c = TheCanvas();
  if (c.texture && c.w == v.viewW && c.h == v.viewH) return c.texture;
  DropCanvas();
  c.texture = SDL_CreateTexture(r, g_textureFormat, SDL_TEXTUREACCESS_TARGET, v.viewW, v.viewH);
  if (!c.texture) return nullptr;  // drawn straight to the window then
  SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_NONE);
  c.w = v.viewW;
  c.h = v.viewH;
  return c.texture;
}

void Render(const Picture& p, const internal::ViewPlacement& v) {
  SDL_Renderer* r = internal::GetRenderer();
  if (!r) return;
  SDL_Texture* canvas = CanvasFor(r, v);
  if (canvas && SDL_SetRenderTarget(r, canvas) != 0) canvas = nullptr;
  const Place at = canvas ? Place{} : PlaceOf(v);
  // Straight on the glass, what the design area shows stays inside it (a ball leaving the
  // field, a picture partly off the design's edge); a canvas ends there by itself.
  const SDL_Rect area{v.x, v.y, v.w, v.h};
  const bool clip = !canvas && !v.fillsGlass();
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  if (clip) SDL_RenderSetClipRect(r, &area);
  for (const Item& it : p.items) {
    if (it.text)
      DrawText(at, p, it);
    else
      DrawQuad(at, it.tex, it.color, it.centre, it.size, it.angle, it.tileX);
  }
  if (clip) SDL_RenderSetClipRect(r, nullptr);
  if (canvas) {
    SDL_SetRenderTarget(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);  // under a glass that no picture covers
    SDL_RenderCopy(r, canvas, nullptr, &area);
  }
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

// Draws and shows `p`, and remembers it as what the window shows.
void Show(Picture p, const internal::ViewPlacement& v) {
  Render(p, v);
  if (SDL_Renderer* r = internal::GetRenderer()) SDL_RenderPresent(r);
  OnScreen().last = std::move(p);
  OnScreen().view = v;
  OnScreen().stale = false;
  ++OnScreen().draws;
}

}  // namespace

void Renderer::DrawFrame() { Show(Gather(), internal::CurrentView()); }

bool Renderer::DrawIfChanged() {
  Picture p = Gather();
  internal::ViewPlacement v = internal::CurrentView();
  if (!OnScreen().stale && v == OnScreen().view && Same(p, OnScreen().last)) return false;
  Show(std::move(p), v);
  return true;
}

void Renderer::Invalidate() { OnScreen().stale = true; }
long long Renderer::drawCount() { return OnScreen().draws; }
void Renderer::ResetDrawCount() { OnScreen().draws = 0; }

void Renderer::SetDrawEveryFrame(bool on) { g_drawEveryFrame = on; }

namespace internal {
bool DrawEveryFrame() { return g_drawEveryFrame; }

// SDL blends a texture into the window fastest when both share a layout.
void DrawForWindow(bool on) {
  DropCanvas();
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
  Picture p = Gather();
  internal::ViewPlacement v = internal::CurrentView();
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
