#pragma once
// How many balls a pocket holds, written over the top ball of its column once the pocket
// holds more than the column shows: the column stops under the pocket's small lamp, and the
// balls beyond stand hidden behind its top ball.
#include "engine/math.hpp"
#include "engine/object.hpp"

namespace pocket_count {

/// Writes `balls` on the pocket whose settled ball is `settled`, centred `at` above that ball,
/// in a box a ball of `diameter` wide; a later call rewrites the same count.
void Show(eng::GameObject& settled, int balls, eng::Vec2 at, float diameter);

}  // namespace pocket_count
