#pragma once

#include <vector>

#include "buffer_ops.hpp"

namespace soundgen {

// One decaying sine partial of a struck metal object.
struct Partial {
    double hz;
    double amp;
    double tau;  // decay time constant in seconds
};

// Sums the partials from sample offset on (growing the buffer as needed); every partial starts at
// phase zero so the strike begins from silence.
void add_strike(Buffer& b, int offset, const std::vector<Partial>& partials, double gain,
                double attack_s = 0.0008);

}  // namespace soundgen
