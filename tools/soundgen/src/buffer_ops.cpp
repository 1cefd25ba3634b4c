/*
 * Measures, levels, fades and mixes whole sample buffers in place. measure supplies the figures
 * for DC removal and peak scaling, and finish_effect chains the one-shot steps in a fixed order.
 * The circular functions treat a buffer as a ring, so sound passing the end returns at the head.
 * Offsets and delays count samples, while fades take seconds.
 */
#include "buffer_ops.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "wav_writer.hpp"

namespace soundgen {

Levels measure(const Buffer& b) {
    Levels l;
    if (b.empty()) return l;
    double sum = 0.0, sq = 0.0;
    for (float s : b) {
        l.peak = std::max(l.peak, static_cast<double>(std::fabs(s)));
        sum += s;
        sq += static_cast<double>(s) * s;
    }
    l.mean = sum / static_cast<double>(b.size());
    l.rms = std::sqrt(sq / static_cast<double>(b.size()));
    return l;
}

void remove_dc(Buffer& b) {
    const double mean = measure(b).mean;
    for (float& s : b) s = static_cast<float>(s - mean);
}

void normalise_peak(Buffer& b, double peak) {
    const double current = measure(b).peak;
    // A silent or empty buffer has no peak to scale from and would divide by zero, so it stays as
    // it is.
    if (current <= 0.0) return;
    const double g = peak / current;
    for (float& s : b) s = static_cast<float>(s * g);
}

void fade_in(Buffer& b, double seconds) {
    // A fade longer than the clip is cut to the clip's length.
    const size_t n = std::min(b.size(), static_cast<size_t>(seconds * kSampleRate));
    for (size_t i = 0; i < n; ++i) {
        const double g = 0.5 * (1.0 - std::cos(std::numbers::pi * static_cast<double>(i) / n));
        b[i] = static_cast<float>(b[i] * g);
    }
}

void fade_out(Buffer& b, double seconds) {
    const size_t n = std::min(b.size(), static_cast<size_t>(seconds * kSampleRate));
    for (size_t i = 0; i < n; ++i) {
        // i = 0 is the very last sample, which ends at exactly zero.
        const double g = 0.5 * (1.0 - std::cos(std::numbers::pi * static_cast<double>(i) / n));
        b[b.size() - 1 - i] = static_cast<float>(b[b.size() - 1 - i] * g);
    }
}

void mix_into(Buffer& dst, const Buffer& b, int offset, double gain) {
    // A negative offset drops the whole mix, not just the part before the start.
    if (offset < 0) return;
    const size_t need = static_cast<size_t>(offset) + b.size();
    if (dst.size() < need) dst.resize(need, 0.0f);
    for (size_t i = 0; i < b.size(); ++i) dst[offset + i] += static_cast<float>(b[i] * gain);
}

void add_circular_echo(Buffer& b, int delay, double gain, int taps) {
    if (b.empty() || delay <= 0) return;
    // Taps read this untouched copy, so an echo is never echoed again by a later tap.
    const Buffer dry = b;
    const size_t n = b.size();
    double g = gain;
    for (int t = 1; t <= taps; ++t, g *= gain) {
        // With 1000 samples, delay 300 and gain 0.5, tap 4 lands at 200 with gain 0.0625.
        const size_t shift = (static_cast<size_t>(delay) * t) % n;
        for (size_t i = 0; i < n; ++i) b[(i + shift) % n] += static_cast<float>(dry[i] * g);
    }
}

int settle_loop_seam(Buffer& b, int max_shift) {
    const int n = static_cast<int>(b.size());
    if (n < 2) return 0;
    int best = 0;
    double best_step = std::fabs(b[0] - b[n - 1]);
    // Candidate new starts lie just before the downbeat, so the loop still opens on the beat.
    for (int k = 1; k <= std::min(max_shift, n - 1); ++k) {
        const int start = n - k;
        const double step = std::fabs(b[start] - b[start - 1]);
        // The small margin keeps the shorter shift when steps are practically equal.
        if (step < best_step - 1e-9) {
            best_step = step;
            best = k;
        }
    }
    // For 1000 samples and best = 3, old sample 997 becomes the first and 996 the last.
    if (best > 0) std::rotate(b.begin(), b.begin() + (n - best), b.end());
    return best;
}

// DC goes first, since removing it after the fades would lift the ends off zero. Levelling goes
// last because fades can lower the peak.
void finish_effect(Buffer& b, double peak, double fade_in_s, double fade_out_s) {
    remove_dc(b);
    fade_in(b, fade_in_s);
    fade_out(b, fade_out_s);
    normalise_peak(b, peak);
}

}  // namespace soundgen

namespace soundgen {

void mix_circular(Buffer& loop, const Buffer& src, int offset, double gain) {
    const size_t n = loop.size();
    if (n == 0) return;
    // Adding n after the first remainder handles negative offsets: -1 in a 1000-sample loop
    // becomes 999.
    size_t pos = static_cast<size_t>(((offset % static_cast<long>(n)) + static_cast<long>(n)) % static_cast<long>(n));
    for (float s : src) {
        loop[pos] += static_cast<float>(s * gain);
        if (++pos == n) pos = 0;
    }
}

}  // namespace soundgen
