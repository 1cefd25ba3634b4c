// Text: Noto Sans CJK (Latin and Traditional Chinese in one face) through SDL_ttf, glyphs
// cached in one atlas texture per font size, laid out as quads for the label's mesh modifiers.
#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <map>

#include "engine/internal/text.hpp"
#include "engine/log.hpp"
#include "engine/ui.hpp"

namespace eng {
namespace {

constexpr int kAtlasSize = 1024;

struct Glyph {
  Vec2 uv0, uv1;  // atlas coordinates, 0..1
  int w = 0, h = 0, advance = 0;
};

struct Face {
  TTF_Font* font = nullptr;
  std::shared_ptr<Texture> atlas;
  std::map<char32_t, Glyph> glyphs;
  int penX = 0, penY = 0, rowH = 0;
  int lineHeight = 0;
};

struct FontState {
  bool tried = false;
  std::string path;
  int index = 0;
  std::map<int, Face> faces;
};

FontState& FS() {
  static FontState s;
  return s;
}

void FindFont() {
  FontState& s = FS();
  s.tried = true;
  if (const char* env = std::getenv("PACHINKO_FONT")) {
    s.path = env;
    if (const char* idx = std::getenv("PACHINKO_FONT_INDEX")) s.index = std::atoi(idx);
    return;
  }
  if (!FcInit()) return;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=zh-tw"));
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result;
  if (FcPattern* match = FcFontMatch(nullptr, pat, &result)) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) s.path = (char*)file;
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) s.index = index;
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pat);
  if (s.path.empty()) LogError("TEXT: no font with Traditional Chinese found (fonts-noto-cjk)");
}

Face* GetFace(int size) {
  FontState& s = FS();
  if (!s.tried) FindFont();
  if (s.path.empty()) return nullptr;
  auto it = s.faces.find(size);
  if (it != s.faces.end()) return it->second.font ? &it->second : nullptr;
  Face& f = s.faces[size];
  if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
  f.font = TTF_OpenFontIndex(s.path.c_str(), size, s.index);
  if (!f.font) {
    LogError("TEXT: cannot open " + s.path + ": " + TTF_GetError());
    return nullptr;
  }
  f.atlas = std::make_shared<Texture>(kAtlasSize, kAtlasSize);
  f.lineHeight = TTF_FontLineSkip(f.font);
  return &f;
}

const Glyph* GetGlyph(Face& f, char32_t ch) {
  if (auto it = f.glyphs.find(ch); it != f.glyphs.end()) return &it->second;
  Glyph g;
  int minx, maxx, miny, maxy;
  if (TTF_GlyphMetrics32(f.font, ch, &minx, &maxx, &miny, &maxy, &g.advance) != 0) g.advance = 0;
  SDL_Surface* surf = TTF_RenderGlyph32_Blended(f.font, ch, SDL_Color{255, 255, 255, 255});
  if (surf) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(surf);
    if (f.penX + rgba->w + 1 > kAtlasSize) {
      f.penX = 0;
      f.penY += f.rowH + 1;
      f.rowH = 0;
    }
    if (f.penY + rgba->h <= kAtlasSize) {
      for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x) {
          uint32_t p = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(rgba->pixels) +
                                                   y * rgba->pitch)[x];
          float a = (p & 255) / 255.0f;
          // The atlas is stored bottom-up like every texture; uv below is top-down.
          f.atlas->SetPixel(f.penX + x, kAtlasSize - 1 - (f.penY + y), {1, 1, 1, a});
        }
      g.w = rgba->w;
      g.h = rgba->h;
      g.uv0 = {static_cast<float>(f.penX) / kAtlasSize, static_cast<float>(f.penY) / kAtlasSize};
      g.uv1 = {static_cast<float>(f.penX + g.w) / kAtlasSize,
               static_cast<float>(f.penY + g.h) / kAtlasSize};
      f.penX += g.w + 1;
      f.rowH = std::max(f.rowH, g.h);
      f.atlas->Apply();
    }
    SDL_FreeSurface(rgba);
  }
  return &(f.glyphs[ch] = g);
}

std::vector<char32_t> DecodeUtf8(const std::string& s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
      out.push_back(U'?');
      ++i;
      continue;
    }
    char32_t cp = n == 1 ? c : c & (0x7f >> n);
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (s[i + k] & 0x3f);
    out.push_back(cp);
    i += n;
  }
  return out;
}

}  // namespace

std::shared_ptr<Texture> internal::FontAtlas(int size) {
  Face* f = GetFace(size);
  return f ? f->atlas : nullptr;
}

bool internal::CheckFont() {
  if (!FS().tried) FindFont();
  return !FS().path.empty();
}

void internal::CloseFonts() {
  for (auto& [size, f] : FS().faces)
    if (f.font) TTF_CloseFont(f.font);
  FS().faces.clear();
}

std::vector<UiVertex> Label::BuildMesh() const {
  std::vector<UiVertex> v;
  Face* f = GetFace(fontSize);
  if (!f) return v;
  // Lines first, to align each and centre the block vertically in the label's box.
  std::vector<std::vector<char32_t>> lines(1);
  for (char32_t ch : DecodeUtf8(text)) {
    if (ch == U'\n')
      lines.emplace_back();
    else
      lines.back().push_back(ch);
  }
  Vec3 c = gameObject().position();
  float blockH = static_cast<float>(f->lineHeight * lines.size());
  float top = c.y + blockH / 2;
  for (size_t li = 0; li < lines.size(); ++li) {
    float width = 0;
    for (char32_t ch : lines[li]) width += static_cast<float>(GetGlyph(*f, ch)->advance);
    float x = align == "left" ? c.x - size.x / 2 : align == "right" ? c.x + size.x / 2 - width
                                                                    : c.x - width / 2;
    float y = top - static_cast<float>(f->lineHeight * li);
    for (char32_t ch : lines[li]) {
      const Glyph* g = GetGlyph(*f, ch);
      bool blank = ch == U' ' || ch == U'\t' || ch == U'\u3000';
      if (g->w > 0 && !blank) {
        float x1 = x + static_cast<float>(g->w), y1 = y - static_cast<float>(g->h);
        v.push_back({{x, y}, color, {g->uv0.x, g->uv0.y}});
        v.push_back({{x1, y}, color, {g->uv1.x, g->uv0.y}});
        v.push_back({{x1, y1}, color, {g->uv1.x, g->uv1.y}});
        v.push_back({{x, y1}, color, {g->uv0.x, g->uv1.y}});
      }
      x += static_cast<float>(g->advance);
    }
  }
  return v;
}

}  // namespace eng
