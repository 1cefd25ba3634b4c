// Text: Noto Sans CJK (Latin and Traditional Chinese in one face) through SDL_ttf, glyphs
// cached in one atlas texture per font size, laid out as quads for the label's mesh modifiers.
// The face is opened once and switched between sizes: each opening of the CJK collection costs
// about a megabyte and a few milliseconds.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/internal/text.hpp"
#include "engine/internal/utf8.hpp"
#include "engine/log.hpp"
#include "engine/platform/system_font.hpp"
#include "engine/resources.hpp"
#include "engine/ui.hpp"

namespace eng {
namespace {

// An atlas is as large as its glyphs need: it starts small, doubles in width up to kAtlasWidth
// while its first row fills, then in height. Sides stay powers of two, so a glyph's uv times
// the side is its pixel column and row exactly, whatever size the atlas has reached. Most sizes
// have a few dozen glyphs or fewer (a banner, a button's word): at a fixed width each cost a
// full-width strip, half a megabyte with the window's copy of it, and the sizes only a machine
// draws were most of what the lobby held more after both machines had been played.
constexpr int kAtlasWidth = 1024;
constexpr int kAtlasFirstWidth = 64;
constexpr int kAtlasFirstHeight = 32;
// Drawn at a phone's pixels a large label's glyphs are a hundred pixels or more: a Chinese
// text's glyphs of one size then need a few thousand rows.
constexpr int kAtlasMaxHeight = 4096;

struct Glyph {
  int x = 0, y = 0;  // top-left pixel in the atlas, rows counted from the top
  int w = 0, h = 0, advance = 0;
};

struct Face {
  int size = 0;
  std::shared_ptr<Texture> atlas;  // null: the font has no such size
  std::map<char32_t, Glyph> glyphs;
  int penX = 0, penY = 0, rowH = 0;
  int lineHeight = 0;
};

struct FontState {
  long long atlasGrowths = 0;  // kept across CloseFonts: it orders events, like a clock
  bool tried = false;
  std::string path;
  int index = 0;
  TTF_Font* font = nullptr;  // at `size`
  int size = 0;
  std::map<int, Face> faces;
};

FontState& FS() {
  static FontState s;
  return s;
}

constexpr int kProbeSize = 24;

std::string FaceName(const std::string& path, int index) {
  return "'" + EscapeForLog(path) + "' face " + std::to_string(index);
}

// Opens the face for good, or says why SDL_ttf cannot use it. FreeType reads a font as it
// needs it, so its size is all there is to check first; anything but a plain file (a pipe
// would block the start) is refused.
std::string Open(FontState& s, const std::string& path, int index) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return "not a file";
  if (std::string over = Resources::OverLimit(path, FileKind::Font, std::filesystem::file_size(path, ec));
      !over.empty())
    return over;
  if (!TTF_WasInit() && TTF_Init() != 0) return TTF_GetError();
  TTF_Font* font = TTF_OpenFontIndex(path.c_str(), kProbeSize, index);
  if (!font) return TTF_GetError();
  s.font = font;
  s.size = kProbeSize;
  s.path = path;
  s.index = index;
  return {};
}

// A collection holds a few faces (Noto Sans CJK: 10); the index is a setting like any other,
// so a value that is not a small whole number is one warning and the first face.
constexpr long kMaxFaceIndex = 255;
int FaceIndexSetting() {
  const char* idx = std::getenv("PACHINKO_FONT_INDEX");
  if (!idx) return 0;
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(idx, &end, 10);
  if (errno == 0 && end != idx && *end == '\0' && v >= 0 && v <= kMaxFaceIndex)
    return static_cast<int>(v);
  LogWarning("TEXT: PACHINKO_FONT_INDEX '" + EscapeForLog(idx) + "' is not a face index from 0 to " +
             std::to_string(kMaxFaceIndex) + "; using face 0");
  return 0;
}

bool FromSetting(FontState& s) {
  const char* env = std::getenv("PACHINKO_FONT");
  if (!env) return false;
  int index = FaceIndexSetting();
  if (std::string why = Open(s, env, index); !why.empty()) {
    LogWarning("TEXT: PACHINKO_FONT " + FaceName(env, index) + " cannot be opened (" +
               EscapeForLog(why) + "); using the system's font for Traditional Chinese");
    return false;
  }
  return true;
}

bool FromSystem(FontState& s) {
  std::string path;
  int index = 0;
  if (!internal::SystemFont(path, index)) return false;
  if (std::string why = Open(s, path, index); !why.empty()) {
    LogError("TEXT: the system's font " + FaceName(path, index) + " cannot be opened (" +
             EscapeForLog(why) + ")");
    return false;
  }
  return true;
}

void FindFont() {
  FontState& s = FS();
  s.tried = true;
  if (!FromSetting(s) && !FromSystem(s))
    LogError("TEXT: no font with Traditional Chinese found (fonts-noto-cjk)");
}

// The one open face, set to `size`.
TTF_Font* FontAt(int size) {
  FontState& s = FS();
  if (s.size != size) {
    if (TTF_SetFontSize(s.font, size) != 0) return nullptr;
    s.size = size;
  }
  return s.font;
}

Face* GetFace(int size) {
  FontState& s = FS();
  if (!s.tried) FindFont();
  if (!s.font) return nullptr;
  auto [it, fresh] = s.faces.try_emplace(size);
  Face& f = it->second;
  if (fresh) {
    f.size = size;
    TTF_Font* font = FontAt(size);
    if (!font) {
      LogError("TEXT: " + FaceName(s.path, s.index) + " cannot be set to size " +
               std::to_string(size) + ": " + EscapeForLog(TTF_GetError()));
      return nullptr;
    }
    f.atlas = std::make_shared<Texture>(kAtlasFirstWidth, kAtlasFirstHeight);
    f.lineHeight = TTF_FontLineSkip(font);
  }
  return f.atlas ? &f : nullptr;
}

const Glyph* GetGlyph(Face& f, char32_t ch) {
  if (auto it = f.glyphs.find(ch); it != f.glyphs.end()) return &it->second;
  Glyph g;
  TTF_Font* font = FontAt(f.size);
  int minx, maxx, miny, maxy;
  if (!font || TTF_GlyphMetrics32(font, ch, &minx, &maxx, &miny, &maxy, &g.advance) != 0)
    g.advance = 0;
  SDL_Surface* surf = font ? TTF_RenderGlyph32_Blended(font, ch, SDL_Color{255, 255, 255, 255})
                           : nullptr;
  if (surf) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(surf);
    int width = f.atlas->width(), height = f.atlas->height();
    while (f.penX + rgba->w + 1 > width && width < kAtlasWidth) width *= 2;
    if (f.penX + rgba->w + 1 > width) {
      f.penX = 0;
      f.penY += f.rowH + 1;
      f.rowH = 0;
    }
    while (f.penY + rgba->h > height && height < kAtlasMaxHeight) height *= 2;
    if (width > f.atlas->width() || height > f.atlas->height()) {
      f.atlas->Extend(width, height);
      ++FS().atlasGrowths;
    }
    if (f.penY + rgba->h <= height) {
      for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x) {
          uint32_t p = reinterpret_cast<uint32_t*>(
              static_cast<uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch)[x];
          float a = (p & 255) / 255.0f;
          // The atlas is stored bottom-up like every texture; glyph rows count from the top.
          f.atlas->SetPixel(f.penX + x, height - 1 - (f.penY + y), {1, 1, 1, a});
        }
      g.x = f.penX;
      g.y = f.penY;
      g.w = rgba->w;
      g.h = rgba->h;
      f.penX += g.w + 1;
      f.rowH = std::max(f.rowH, g.h);
      f.atlas->ApplyRows(g.y, g.h);
    }
    SDL_FreeSurface(rgba);
  }
  return &(f.glyphs[ch] = g);
}

// A byte that starts no well-formed character is drawn as one '?' and the next byte is read
// afresh, so a broken byte never swallows the line break or letter after it.
std::vector<char32_t> DecodeUtf8(const std::string& s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    char32_t cp = 0;
    const size_t n = internal::DecodeUtf8Char(std::string_view(s).substr(i), cp);
    out.push_back(n == 0 ? U'?' : cp);
    i += n == 0 ? 1 : n;
  }
  return out;
}

// Control characters are layout, not text: a CR LF language file keeps its CR in the value, and
// the font would draw it as a crossed box. A tab stays a (blank) space.
bool TakesNoRoom(char32_t ch) {
  return ch != U'\t' && (ch < 0x20 || (ch >= 0x7f && ch < 0xa0));
}

bool IsBlank(char32_t ch) { return ch == U' ' || ch == U'\t' || ch == U'\u3000'; }

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

struct Coverage {
  std::vector<char32_t> missing;   // first-seen order
  std::vector<std::string> texts;  // the text resources that use one of them
};

// Characters of the text resources the face draws as boxes. Controls, blanks and the byte-order
// mark are never drawn, so they need no glyph.
Coverage MissingGlyphs(TTF_Font* font) {
  Coverage c;
  std::map<char32_t, bool> provided;
  for (const std::string& name : Resources::TextNames()) {
    bool lacks = false;
    for (char32_t ch : DecodeUtf8(Resources::LoadText(name).bytes.value_or(""))) {
      if (TakesNoRoom(ch) || IsBlank(ch) || ch == 0xFEFF) continue;
      auto [it, fresh] = provided.try_emplace(ch, TTF_GlyphIsProvided32(font, ch) != 0);
      if (fresh && !it->second) c.missing.push_back(ch);
      lacks = lacks || !it->second;
    }
    if (lacks) c.texts.push_back(name);
  }
  return c;
}

// One warning for a font that would show texts as boxes (a system without a Chinese font
// matches some Latin one): which characters, and in which texts.
void WarnAboutCoverage(TTF_Font* font, const std::string& path, int index) {
  Coverage c = MissingGlyphs(font);
  if (c.missing.empty()) return;
  constexpr size_t kShown = 40;
  std::string chars, texts;
  for (size_t i = 0; i < c.missing.size() && i < kShown; ++i) AppendUtf8(chars, c.missing[i]);
  if (c.missing.size() > kShown)
    chars += " and " + std::to_string(c.missing.size() - kShown) + " more";
  for (const std::string& t : c.texts) texts += (texts.empty() ? "" : ", ") + t;
  LogWarning("TEXT: font " + FaceName(path, index) + " has no glyph for " +
             std::to_string(c.missing.size()) + " characters of " + texts + ": " +
             EscapeForLog(chars));
}

}  // namespace


std::shared_ptr<Texture> internal::FontAtlas(int size) {
  Face* f = GetFace(size);
  return f ? f->atlas : nullptr;
}

bool internal::CheckFont() {
  if (FS().tried) return !FS().path.empty();
  FindFont();
  if (!FS().font) return false;
  WarnAboutCoverage(FS().font, FS().path, FS().index);
  return true;
}

std::string internal::FontFile() { return FS().path; }

void internal::CloseFonts() {
  if (FS().font) TTF_CloseFont(FS().font);
  long long growths = FS().atlasGrowths;
  FS() = FontState{};
  FS().atlasGrowths = growths;
}

long long internal::AtlasGrowths() { return FS().atlasGrowths; }

namespace {

using Lines = std::vector<std::vector<char32_t>>;

Lines SplitLines(const std::string& text) {
  Lines lines(1);
  for (char32_t ch : DecodeUtf8(text)) {
    if (ch == U'\n')
      lines.emplace_back();
    else if (!TakesNoRoom(ch))
      lines.back().push_back(ch);
  }
  return lines;
}

// From the pen's start to the farthest it or a glyph's picture reaches.
float LineWidth(Face& f, const std::vector<char32_t>& line) {
  float pen = 0, reach = 0;
  for (char32_t ch : line) {
    const Glyph* g = GetGlyph(f, ch);
    if (!IsBlank(ch)) reach = std::max(reach, pen + static_cast<float>(g->w));
    pen += static_cast<float>(g->advance);
  }
  return std::max(pen, reach);
}

// How many times over the box the text is at this size (<= 1: it fits).
float Overflow(Face& f, const Lines& lines, Vec2 box) {
  float width = 0;
  for (const auto& line : lines) width = std::max(width, LineWidth(f, line));
  float height = static_cast<float>(f.lineHeight * lines.size());
  return std::max(width / std::max(box.x, 1.0f), height / std::max(box.y, 1.0f));
}

// The largest size from `size` down to `least` at which the text fits, or `least`. The first
// guess scales by the overflow, so a long text costs one or two sizes, not a walk down.
int FittingSize(const Lines& lines, Vec2 box, int size, int least) {
  while (size > least) {
    Face* f = GetFace(size);
    if (!f) break;
    float over = Overflow(*f, lines, box);
    if (over <= 1) break;
    size = std::max(least, std::min(size - 1, static_cast<int>(static_cast<float>(size) / over)));
  }
  return size;
}

}  // namespace

int Label::DrawnFontSize() const {
  if (!fit || fontSize <= kMinFitSize) return fontSize;
  FitMemo& m = fitMemo_;
  if (m.drawn == 0 || m.text != text || m.fontSize != fontSize || m.box.x != size.x ||
      m.box.y != size.y)
    m = {text, fontSize, size, FittingSize(SplitLines(text), size, fontSize, kMinFitSize)};
  return m.drawn;
}

std::vector<UiVertex> Label::BuildMesh() const { return internal::LabelMesh(*this, 1); }

// The layout is the design-size one, measured in the glyphs of the size drawn: at one pixel a
// unit the same numbers as ever (each product by a unit of exactly 1 is exact), on a glass of
// more pixels each glyph's own pixels shrunk back into design units, so the atlas it samples is
// rasterised at the size the glass shows and is drawn pixel for pixel.
std::vector<UiVertex> internal::LabelMesh(const Label& label, float scale) {
  std::vector<UiVertex> v;
  Face* f = GetFace(DrawnPixelSize(label, scale));
  if (!f) return v;
  const float unit = scale == 1 ? 1.0f : 1.0f / scale;  // design units per glyph pixel
  // Lines first, to align each and centre the block vertically in the label's box.
  Lines lines = SplitLines(label.text);
  // Atlas sizes are powers of two, so these products are exact: the same as dividing.
  const int atlasW = f->atlas->width(), height = f->atlas->height();
  float perX = 1.0f / static_cast<float>(atlasW);
  float perY = 1.0f / static_cast<float>(height);
  auto uv = [&](int px, int py) {
    return Vec2{static_cast<float>(px) * perX, static_cast<float>(py) * perY};
  };
  const Vec2 size = label.size;
  const std::string& align = label.align;
  Vec3 c = label.gameObject().position();
  float lineH = static_cast<float>(f->lineHeight) * unit;
  float blockH = static_cast<float>(f->lineHeight * lines.size()) * unit;
  float top = c.y + blockH / 2;
  for (size_t li = 0; li < lines.size(); ++li) {
    float width = LineWidth(*f, lines[li]) * unit;
    float x = align == "left" ? c.x - size.x / 2 : align == "right" ? c.x + size.x / 2 - width
                                                                    : c.x - width / 2;
    float y = scale == 1 ? top - static_cast<float>(f->lineHeight * li)
                         : top - lineH * static_cast<float>(li);
    for (char32_t ch : lines[li]) {
      const Glyph* g = GetGlyph(*f, ch);
      if (g->w > 0 && !IsBlank(ch)) {
        float x1 = x + static_cast<float>(g->w) * unit, y1 = y - static_cast<float>(g->h) * unit;
        v.push_back({{x, y}, label.color, uv(g->x, g->y)});
        v.push_back({{x1, y}, label.color, uv(g->x + g->w, g->y)});
        v.push_back({{x1, y1}, label.color, uv(g->x + g->w, g->y + g->h)});
        v.push_back({{x, y1}, label.color, uv(g->x, g->y + g->h)});
      }
      x += static_cast<float>(g->advance) * unit;
    }
  }
  // A glyph met on the way made the atlas larger: lay out again, in its final size (every
  // glyph is there now, so it cannot grow again).
  if (f->atlas->width() != atlasW || f->atlas->height() != height) return LabelMesh(label, scale);
  return v;
}

int internal::DrawnPixelSize(const Label& label, float scale) {
  const int size = label.DrawnFontSize();
  if (scale == 1) return size;
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
}

}  // namespace eng
