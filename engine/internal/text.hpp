#pragma once
#include <memory>

namespace eng {
class Texture;
namespace internal {
/// The glyph atlas of a font size (uv of Label::BuildMesh point into it).
std::shared_ptr<Texture> FontAtlas(int size);
void CloseFonts();
void ForgetGpuTextures();
}  // namespace internal
}  // namespace eng
