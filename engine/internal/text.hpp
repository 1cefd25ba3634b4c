#pragma once
#include <memory>
#include <string>

namespace eng {
class Texture;
namespace internal {
/// The glyph atlas of a font size (uv of Label::BuildMesh point into it).
std::shared_ptr<Texture> FontAtlas(int size);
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
