// The draw pass: world sprites by z (back to front), then the UI by layer and hierarchy.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/internal/backend.hpp"
#include "engine/internal/text.hpp"
#include "engine/internal/ui_order.hpp"
#include "engine/log.hpp"
#include "engine/registry.hpp"
#include "engine/render.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace eng {
namespace {

bool g_drawEveryFrame = true;

SDL_Texture* Upload(Texture& t) {
  SDL_Renderer* r = internal::GetRenderer();
  if (!t.gpu) {
    t.gpu = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, t.width(),
                              t.height());
    if (!t.gpu) return nullptr;
    SDL_SetTextureBlendMode(static_cast<SDL_Texture*>(t.gpu), SDL_BLENDMODE_BLEND);
  }
  auto* gpu = static_cast<SDL_Texture*>(t.gpu);
  if (t.gpuVersion != t.version()) {
    SDL_UpdateTexture(gpu, nullptr, t.pixels().data(), t.width() * 4);
    t.gpuVersion = t.version();
  }
  return gpu;
}

Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Design space is y-up; SDL is y-down.
SDL_FRect ToScreen(Vec2 centre, Vec2 size) {
  return {centre.x - size.x / 2, Screen::kHeight - (centre.y + size.y / 2), size.x, size.y};
}

void DrawQuad(Texture* tex, Color color, Vec2 centre, Vec2 size, float angle, float tileX = 1) {
  SDL_Renderer* r = internal::GetRenderer();
  if (color.a <= 0) return;
  SDL_FRect dst = ToScreen(centre, size);
  SDL_Texture* gpu = tex ? Upload(*tex) : nullptr;
  if (!gpu) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
    SDL_RenderFillRectF(r, &dst);
    return;
  }
  SDL_SetTextureColorMod(gpu, Byte(color.r), Byte(color.g), Byte(color.b));
  SDL_SetTextureAlphaMod(gpu, Byte(color.a));
  if (tileX <= 1) {
    // The software renderer's rotating copy is several times slower: use it only when needed.
    if (angle == 0)
      SDL_RenderCopyF(r, gpu, nullptr, &dst);
    else
      SDL_RenderCopyExF(r, gpu, nullptr, &dst, -angle, nullptr, SDL_FLIP_NONE);
    return;
  }
  int n = static_cast<int>(std::ceil(tileX));
  float w = size.x / tileX;
  for (int i = 0; i < n; ++i) {
    SDL_FRect part{dst.x + w * i, dst.y, std::min(w, dst.x + dst.w - (dst.x + w * i)), dst.h};
    SDL_Rect src{0, 0, static_cast<int>(tex->width() * part.w / w), tex->height()};
    SDL_RenderCopyF(r, gpu, &src, &part);
  }
}

void DrawSprites() {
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
    DrawQuad(s->texture.get(), s->color, s->gameObject().position().xy(), s->drawnSize(),
             s->gameObject().angle(), s->tileX);
}

void DrawLabel(const Label& label) {
  std::vector<UiVertex> mesh = label.BuildMesh();
  for (auto& c : label.gameObject().components())
    if (auto* m = dynamic_cast<MeshModifier*>(c.get()); m && m->enabled) m->ModifyMesh(mesh);
  auto atlas = internal::FontAtlas(label.fontSize);
  if (mesh.empty() || !atlas) return;
  SDL_Texture* gpu = Upload(*atlas);
  auto emit = [&](Vec2 shift, bool shadow) {
    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    for (size_t q = 0; q + 3 < mesh.size(); q += 4) {
      int base = static_cast<int>(verts.size());
      for (int k = 0; k < 4; ++k) {
        const UiVertex& v = mesh[q + k];
        Color c = shadow ? Color{0, 0, 0, v.color.a * 0.8f} : v.color;
        verts.push_back({{v.position.x + shift.x, Screen::kHeight - (v.position.y + shift.y)},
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
  if (label.outline)
    for (Vec2 d : {Vec2{-1.5f, 0}, Vec2{1.5f, 0}, Vec2{0, -1.5f}, Vec2{0, 1.5f}, Vec2{1.5f, -1.5f}})
      emit(d, true);
  emit({0, 0}, false);
}

void DrawWidgets() {
  for (Widget* w : internal::WidgetsInDrawOrder()) {
    if (!w->gameObject().activeInHierarchy()) continue;
    if (auto* img = dynamic_cast<Image*>(w)) {
      Color c = img->color;
      if (Button* b = img->gameObject().GetComponent<Button>(); b && !b->interactable)
        c = {c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, c.a * 0.8f};  // a locked button reads dimmed
      DrawQuad(img->texture.get(), c, w->gameObject().position().xy(), w->size,
               w->gameObject().angle());
    } else if (auto* label = dynamic_cast<Label*>(w)) {
      DrawLabel(*label);
    }
  }
}

void Render() {
  SDL_Renderer* r = internal::GetRenderer();
  if (!r) return;
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  DrawSprites();
  DrawWidgets();
}

}  // namespace

void Renderer::DrawFrame() {
  Render();
  if (SDL_Renderer* r = internal::GetRenderer()) SDL_RenderPresent(r);
}

void Renderer::SetDrawEveryFrame(bool on) { g_drawEveryFrame = on; }

namespace internal {
bool DrawEveryFrame() { return g_drawEveryFrame; }
}  // namespace internal

bool Renderer::Screenshot(const std::string& file) {
  SDL_Renderer* r = internal::GetRenderer();
  if (!r) return false;
  Render();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  bool ok = s && SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0 &&
            IMG_SavePNG(s, file.c_str()) == 0;
  if (!ok) LogError("RENDER: screenshot " + file + " failed: " + SDL_GetError());
  if (s) SDL_FreeSurface(s);
  SDL_RenderPresent(r);
  return ok;
}

}  // namespace eng

namespace eng {
ENG_COMPONENT(Sprite, Field("texture", &Sprite::texture), Field("color", &Sprite::color),
              Field("size", &Sprite::size), Field("tileX", &Sprite::tileX));
}  // namespace eng
