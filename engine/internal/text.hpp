#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui.hpp"

namespace eng {
class Label;
class Texture;
namespace internal {
/// The glyph atlas of a font size (uv of Label::BuildMesh point into it).
std::shared_ptr<Texture> FontAtlas(int size);
/// The label's glyph quads in design units, laid out with the glyphs of its font size times
/// `scale` (output pixels per design unit); at 1, Label::BuildMesh.
std::vector<UiVertex> LabelMesh(const Label& label, float scale);
/// The pixel size the label's glyphs are rasterised at on a glass of `scale` pixels a unit.
int DrawnPixelSize(const Label& label, float scale);
/// How many times an atlas has grown so far: uv built before a growth point into the old
/// height, so a picture gathered across one is gathered again.
long long AtlasGrowths();
/// Closes every size and forgets the font chosen, so the next use looks it up again.
void CloseFonts();
/// Looks the font up now ($PACHINKO_FONT, else fontconfig), so a missing one is reported at
/// start (labels then draw nothing), and warns once if it lacks characters of the text
/// resources. False when there is no font.
bool CheckFont();
/// The font file in use; empty before CheckFont or when there is none.
std::string FontFile();
void ForgetGpuTextures();
}  // namespace internal
}  // namespace eng
