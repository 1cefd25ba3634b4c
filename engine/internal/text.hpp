#pragma once
#include <memory>

namespace eng {
class Texture;
namespace internal {
/// The glyph atlas of a font size (uv of Label::BuildMesh point into it).
std::shared_ptr<Texture> FontAtlas(int size);
void CloseFonts();
/// Looks the font up now, so a missing one is reported at start (labels then draw nothing).
bool CheckFont();
void ForgetGpuTextures();
}  // namespace internal
}  // namespace eng
