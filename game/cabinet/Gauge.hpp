#pragma once
// The power gauge is redrawn pixel by pixel into a 60 x 150 texture made by code.
#include <memory>

#include "engine/object.hpp"
#include "engine/render.hpp"

namespace gauge {

inline constexpr int kWidth = 60;
inline constexpr int kHeight = 150;

/// Copies the whole 60 x 150 block from (0, 0) of `from` (missing source: clear pixels).
void CopyAll(eng::Texture& to, const eng::Texture* from);
/// Copies rows 0 .. rows-1 of every column from `from`.
void CopyRows(eng::Texture& to, const eng::Texture* from, int rows);
/// Rows shown for a power: trunc(power x 150) / 20.
int RowsFor(float power);
/// Makes the gauge object draw `tex` (sprite or UI image).
void ShowTexture(const eng::ObjectRef& gaugeObject, const std::shared_ptr<eng::Texture>& tex);

}  // namespace gauge
