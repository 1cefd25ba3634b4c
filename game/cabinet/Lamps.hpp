#pragma once
// Lamps are sprites tinted by a colour: white lit, red in a line, green marked, alpha 0 off.
// Shown or hidden as a whole, keeping their colour while hidden.
#include "engine/math.hpp"
#include "engine/object.hpp"

namespace lamps {

inline constexpr eng::Color kOff{1, 1, 1, 0};
inline constexpr eng::Color kLit{1, 1, 1, 1};
inline constexpr eng::Color kLine{1, 0, 0, 1};
inline constexpr eng::Color kMarked{0, 1, 0, 1};
inline constexpr eng::Color kFree{0, 1, 0, 0.8f};

void SetColor(const eng::ObjectRef& lamp, eng::Color c);
eng::Color GetColor(const eng::ObjectRef& lamp);
/// Keeps red, green and blue; changes only the alpha.
void SetAlpha(const eng::ObjectRef& lamp, float a);
void Show(const eng::ObjectRef& lamp, bool shown);
bool Shown(const eng::ObjectRef& lamp);

}  // namespace lamps
