#pragma once

// Shared building blocks of the studio's look: glossy plates, metallic trim,
// coins, stars and the small white icons used on buttons.

#include "paint.hpp"

namespace artgen {

std::vector<Stop> goldStops();
std::vector<Stop> silverStops();
std::vector<Stop> roseGoldStops();

Sdf roundRectShape(const Rect& r, float radius);

// Raised glossy plate: drop shadow, vertical body gradient, dark rim, top sheen.
void glossyPlate(Canvas& c, const Rect& r, float radius, Rgba base, float shadow = 1.0f);
// Metallic band along a rounded rectangle's edge.
void metalFrame(Canvas& c, const Rect& r, float radius, float width, const std::vector<Stop>& metal);
// Recessed dark well (label backgrounds, sockets).
void recessedWell(Canvas& c, const Rect& r, float radius, Rgba base);
// Gold coin with a raised rim and a star.
void drawCoin(Canvas& c, Vec2 centre, float radius);
void drawStar(Canvas& c, Vec2 centre, float outer, float inner, const Shader& shader, float rotation = -kPi / 2);
// Four-pointed twinkle used as sparkle decoration.
void drawSparkle(Canvas& c, Vec2 centre, float size, Rgba colour);
// Soft light rays from a centre, alternating wedges.
void drawRays(Canvas& c, Vec2 centre, int count, float radius, Rgba colour, float rotation = 0);

enum class Icon { Play, Coins, Video, SoundOn, SoundOff, Table, Exit, Close, Plus };
// White icon with a soft shadow, fitting a square of `size` centred on `centre`.
void drawIcon(Canvas& c, Icon icon, Vec2 centre, float size, Rgba colour = kWhite);

}  // namespace artgen
