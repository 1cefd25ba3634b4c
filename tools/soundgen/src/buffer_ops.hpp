#pragma once

#include <vector>

// Whole-buffer finishing steps: the last things done to a clip before it is written.
namespace soundgen {

using Buffer = std::vector<float>;

struct Levels {
    double peak = 0.0;  // absolute, full scale 1.0
    double rms = 0.0;
    double mean = 0.0;
};

Levels measure(const Buffer& b);

void remove_dc(Buffer& b);

// Scales so the largest absolute sample equals peak (linear, full scale 1.0).
void normalise_peak(Buffer& b, double peak);

// Raised-cosine fades; a clip that starts or stops on a non-zero sample clicks.
void fade_in(Buffer& b, double seconds);
void fade_out(Buffer& b, double seconds);

// Adds b into dst starting at offset, growing dst when needed.
void mix_into(Buffer& dst, const Buffer& b, int offset, double gain);

// Adds a copy of b delayed by delay samples with the given gain, wrapping around the end: used on
// loops so echoes that run past the loop point come back in at its head.
void add_circular_echo(Buffer& b, int delay, double gain, int taps);

// Rotates the loop by at most max_shift samples so the wrap joins two neighbouring samples that
// are as close as possible. The loop stays seamless either way; this only keeps the seam step
// tiny for tools that compare the first and last sample.
int settle_loop_seam(Buffer& b, int max_shift);

// Finishing for a one-shot effect: DC out, level set, fades at both ends.
void finish_effect(Buffer& b, double peak, double fade_in_s, double fade_out_s);

}  // namespace soundgen

namespace soundgen {

// Adds src into a loop buffer starting at offset; whatever runs past the end re-enters at the head.
void mix_circular(Buffer& loop, const Buffer& src, int offset, double gain);

}  // namespace soundgen
