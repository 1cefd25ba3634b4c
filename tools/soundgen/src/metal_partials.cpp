#include "metal_partials.hpp"

#include <algorithm>
#include <cmath>

#include "dsp.hpp"

namespace soundgen {

void add_strike(Buffer& b, int offset, const std::vector<Partial>& partials, double gain,
                double attack_s) {
    double longest = 0.0;
    for (const Partial& p : partials) longest = std::max(longest, p.tau);
    // Seven time constants is below -60 dB: the rest is inaudible.
    const int len = seconds_to_samples(attack_s + 7.0 * longest);
    Buffer s(static_cast<size_t>(len), 0.0f);
    for (const Partial& p : partials) {
        if (p.hz >= kSampleRate * 0.45) continue;  // would alias
        for (int i = 0; i < len; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            s[i] += static_cast<float>(p.amp * perc_env(t, attack_s, p.tau) * std::sin(kTwoPi * p.hz * t));
        }
    }
    fade_out(s, 0.005);  // the last, inaudible part of the ring still ends at zero
    mix_into(b, s, offset, gain);
}

}  // namespace soundgen
