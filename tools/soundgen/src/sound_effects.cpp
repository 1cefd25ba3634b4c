#include "sound_effects.hpp"

#include <algorithm>
#include <cmath>

#include "dsp.hpp"
#include "metal_partials.hpp"

namespace soundgen {
namespace {

constexpr double kEffectPeak = 0.89;  // -1 dBFS, leaves room under the -0.5 dBFS ceiling

Buffer silence(double seconds) { return Buffer(static_cast<size_t>(seconds_to_samples(seconds)), 0.0f); }

// A few milliseconds of high-passed noise: the contact transient that makes a hit feel hard.
void add_click(Buffer& b, int offset, double gain, double tau, double highpass_hz, uint32_t seed) {
    Noise n(seed);
    OnePoleHighpass hp;
    const int len = seconds_to_samples(tau * 7.0);
    Buffer s(static_cast<size_t>(len));
    for (int i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        s[i] = static_cast<float>(hp.step(n.white(), highpass_hz) * perc_env(t, 0.0003, tau));
    }
    mix_into(b, s, offset, gain);
}

// A struck bell-like tone: fundamental plus the inharmonic partials that read as "metal".
std::vector<Partial> bell(double hz, double tau) {
    return {{hz, 1.0, tau}, {hz * 2.0, 0.25, tau * 0.5}, {hz * 2.76, 0.35, tau * 0.35},
            {hz * 5.40, 0.12, tau * 0.18}};
}

}  // namespace

Buffer make_add_coin() {
    Buffer b = silence(0.55);
    // Two quick strikes a fourth apart, the second brighter and longer: the classic coin "ka-ching".
    add_click(b, 0, 0.35, 0.002, 3000.0, 11);
    add_strike(b, 0, bell(midi_to_hz(95), 0.05), 0.55);           // B6
    add_click(b, seconds_to_samples(0.07), 0.3, 0.002, 3000.0, 12);
    add_strike(b, seconds_to_samples(0.07), bell(midi_to_hz(100), 0.13), 0.8);  // E7
    finish_effect(b, kEffectPeak, 0.001, 0.05);
    return b;
}

Buffer make_coin_tick() {
    Buffer b = silence(0.09);
    // One light strike, short enough to repeat every few hundredths of a second as a count runs.
    add_click(b, 0, 0.25, 0.0015, 3500.0, 13);
    add_strike(b, 0, bell(midi_to_hz(100), 0.025), 0.5);  // E7, the upper note of the clink
    finish_effect(b, kEffectPeak * 0.7, 0.001, 0.03);
    return b;
}

Buffer make_bet() {
    Buffer b = silence(0.26);
    add_click(b, 0, 0.6, 0.0025, 1800.0, 21);
    add_strike(b, seconds_to_samples(0.004),
               {{midi_to_hz(91), 1.0, 0.06}, {midi_to_hz(91) * 3.0, 0.2, 0.02}, {midi_to_hz(79), 0.4, 0.04}},
               0.7);
    finish_effect(b, kEffectPeak, 0.001, 0.04);
    return b;
}

Buffer make_press() {
    Buffer b = silence(0.12);
    // Lower and shorter than the bet's chime: a press is heard, it does not announce anything.
    add_click(b, 0, 0.5, 0.0018, 1200.0, 31);
    add_strike(b, seconds_to_samples(0.002), {{midi_to_hz(81), 1.0, 0.025}, {midi_to_hz(81) * 2.0, 0.3, 0.012}},
               0.6);
    finish_effect(b, kEffectPeak, 0.001, 0.03);
    return b;
}

Buffer make_line() {
    Buffer b = silence(1.0);
    // Rising major arpeggio C6 E6 G6 C7 E7, each note a soft pulse with a bell on top.
    const int notes[] = {84, 88, 91, 96, 100};
    for (int k = 0; k < 5; ++k) {
        const int offset = seconds_to_samples(0.06 * k);
        const double hz = midi_to_hz(notes[k]);
        const bool last = k == 4;
        const double held = last ? 0.35 : 0.05;
        Adsr env{0.003, 0.08, 0.5, last ? 0.4 : 0.12};
        const int len = seconds_to_samples(env.length(held));
        Buffer v(static_cast<size_t>(len));
        PulseOsc osc;
        TriangleOsc tri;
        OnePoleLowpass lp;
        for (int i = 0; i < len; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            const double vib = 1.0 + 0.004 * std::sin(kTwoPi * 6.0 * t) * std::min(1.0, t * 5.0);
            const double raw = 0.45 * osc.step(hz * vib, 0.25) + 0.7 * tri.step(hz * vib);
            v[i] = static_cast<float>(lp.step(raw, 5000.0) * env.at(t, held));
        }
        mix_into(b, v, offset, 0.5);
        add_strike(b, offset, bell(hz, last ? 0.18 : 0.06), last ? 0.3 : 0.2);
    }
    finish_effect(b, kEffectPeak, 0.001, 0.08);
    return b;
}

Buffer make_fire_ball() {
    Buffer b = silence(0.75);
    Noise noise(31);
    StateVariableFilter band;
    OnePoleLowpass air1, air2;  // takes the hiss off the top of the noise
    SineOsc thump;
    TriangleOsc spring;
    const int len = static_cast<int>(b.size());
    for (int i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Plunger: a falling low thud.
        const double thud_hz = 55.0 + 110.0 * std::exp(-t / 0.03);
        double s = 0.9 * thump.step(thud_hz) * perc_env(t, 0.002, 0.05);
        // Spring twang, wobbling and decaying.
        const double twang_hz = 180.0 * (1.0 + 0.03 * std::sin(kTwoPi * 22.0 * t));
        s += 0.25 * spring.step(twang_hz) * perc_env(t, 0.002, 0.09);
        // Launch whoosh: band-passed noise sweeping up as the ball leaves, then away.
        const double sweep = t < 0.18 ? t / 0.18 : std::exp(-(t - 0.18) / 0.2);
        const double centre = 350.0 + 2200.0 * sweep;
        const double whoosh_env = perc_env(t - 0.02, 0.09, 0.17);
        const double air = band.step(noise.white(), centre, 2.2).band;
        s += 1.6 * air2.step(air1.step(air, 3800.0), 5200.0) * whoosh_env;
        b[i] = static_cast<float>(s);
    }
    finish_effect(b, kEffectPeak, 0.002, 0.08);
    return b;
}

Buffer make_ball_hit_ball() {
    Buffer b = silence(0.16);
    add_click(b, 0, 0.5, 0.0012, 2500.0, 41);
    // Small solid steel spheres ring briefly high up; a body mode gives the clack its weight.
    add_strike(b, 0,
               {{1870.0, 0.5, 0.012}, {3240.0, 1.0, 0.018}, {4730.0, 0.6, 0.012}, {6150.0, 0.35, 0.008},
                {7920.0, 0.2, 0.005}},
               0.6, 0.0004);
    finish_effect(b, kEffectPeak, 0.0005, 0.03);
    return b;
}

Buffer make_pin_hit_a() {
    Buffer b = silence(0.2);
    add_click(b, 0, 0.35, 0.001, 3000.0, 51);
    add_strike(b, 0, {{2420.0, 1.0, 0.028}, {5310.0, 0.45, 0.014}, {7140.0, 0.2, 0.007}}, 0.6, 0.0004);
    finish_effect(b, kEffectPeak, 0.0005, 0.04);
    return b;
}

Buffer make_pin_hit_b() {
    Buffer b = silence(0.34);
    add_click(b, 0, 0.3, 0.0012, 2500.0, 61);
    add_strike(b, 0,
               {{1568.0, 1.0, 0.06}, {3910.0, 0.4, 0.03}, {4420.0, 0.3, 0.022}, {6630.0, 0.12, 0.01}}, 0.6,
               0.0005);
    finish_effect(b, kEffectPeak, 0.0005, 0.06);
    return b;
}

Buffer make_pocket_drop() {
    Buffer b = silence(0.48);
    const int len = static_cast<int>(b.size());
    SineOsc body;
    Noise noise(71);
    StateVariableFilter knock;
    for (int i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double hz = 90.0 + 120.0 * std::exp(-t / 0.025);
        double s = 0.8 * body.step(hz) * perc_env(t, 0.002, 0.06);
        s += 0.9 * knock.step(noise.white(), 650.0, 3.0).band * perc_env(t, 0.001, 0.025);
        b[i] = static_cast<float>(s);
    }
    // The ball rattles to rest: ever smaller, ever closer ticks.
    const double rattle_at[] = {0.075, 0.13, 0.17, 0.198, 0.216};
    double g = 0.35;
    for (double at : rattle_at) {
        add_strike(b, seconds_to_samples(at), {{2650.0, 1.0, 0.014}, {4980.0, 0.4, 0.008}}, g, 0.0004);
        g *= 0.7;
    }
    finish_effect(b, kEffectPeak, 0.001, 0.08);
    return b;
}

Buffer make_hit_free_num() {
    Buffer b = silence(1.55);
    // Quick run up a major chord, then the full chord held as a bright brass stab.
    const int run[] = {72, 76, 79, 84, 88};
    for (int k = 0; k < 5; ++k) {
        const int offset = seconds_to_samples(0.05 * k);
        const double hz = midi_to_hz(run[k]);
        add_strike(b, offset, bell(hz, 0.08), 0.22);
        Adsr env{0.004, 0.05, 0.4, 0.06};
        const int n = seconds_to_samples(env.length(0.05));
        Buffer v(static_cast<size_t>(n));
        PulseOsc osc;
        for (int i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            v[i] = static_cast<float>(osc.step(hz, 0.5) * env.at(t, 0.05));
        }
        OnePoleLowpass lp;
        for (float& s : v) s = static_cast<float>(lp.step(s, 3500.0));
        mix_into(b, v, offset, 0.18);
    }
    const int chord[] = {60, 72, 76, 79, 84};
    const int hold_at = seconds_to_samples(0.27);
    const double held = 0.8;
    for (int k = 0; k < 5; ++k) {
        const double hz = midi_to_hz(chord[k]);
        Adsr env{0.015, 0.25, 0.65, 0.4};
        const int n = seconds_to_samples(env.length(held));
        Buffer v(static_cast<size_t>(n));
        SawOsc saw;
        PulseOsc pulse;
        StateVariableFilter f;
        for (int i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            const double vib = 1.0 + 0.006 * std::sin(kTwoPi * 5.5 * t + k) * std::min(1.0, t * 3.0);
            const double e = env.at(t, held);
            const double raw = 0.6 * saw.step(hz * vib * 1.002) + 0.5 * pulse.step(hz * vib, 0.3);
            const double cutoff = 900.0 + 3200.0 * e;  // brass: brighter when louder
            v[i] = static_cast<float>(f.step(raw, cutoff, 0.9).low * e);
        }
        mix_into(b, v, hold_at, k == 0 ? 0.22 : 0.14);
    }
    // Sparkles over the held chord.
    Noise rnd(81);
    const int sparkle_notes[] = {96, 100, 103, 108, 103, 100, 105, 108};
    for (int k = 0; k < 8; ++k) {
        const int offset = hold_at + seconds_to_samples(0.09 * k + 0.02 * rnd.uniform());
        add_strike(b, offset, bell(midi_to_hz(sparkle_notes[k]) * 0.5, 0.05), 0.1);
    }
    finish_effect(b, kEffectPeak, 0.002, 0.15);
    return b;
}

Buffer make_free_light_loop() {
    // One second holds twelve ticks and a whole number of cycles of every oscillator, so the loop
    // repeats without a seam. The first second is rendered only to settle the filters.
    const int loop_len = kSampleRate;
    const int ticks = 12;
    Buffer whirr(static_cast<size_t>(2 * loop_len));
    SawOsc a, c;
    TriangleOsc d;
    OnePoleLowpass lp1, lp2;
    for (int i = 0; i < 2 * loop_len; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Motor hum with a flutter in time with the ticks.
        const double flutter = 0.75 + 0.25 * std::cos(kTwoPi * ticks * t);
        const double raw = 0.5 * a.step(110.0) + 0.35 * c.step(165.0) + 0.3 * d.step(440.0);
        whirr[i] = static_cast<float>(lp2.step(lp1.step(raw, 900.0), 1400.0) * flutter);
    }
    Buffer b(whirr.begin() + loop_len, whirr.end());
    for (float& s : b) s *= 0.35f;

    Buffer tick_hi, tick_lo;
    add_click(tick_hi, 0, 0.25, 0.001, 3000.0, 91);
    add_strike(tick_hi, 0, {{2960.0, 1.0, 0.012}, {5870.0, 0.35, 0.006}}, 0.7, 0.0004);
    add_click(tick_lo, 0, 0.25, 0.001, 3000.0, 92);
    add_strike(tick_lo, 0, {{2220.0, 1.0, 0.014}, {4610.0, 0.35, 0.007}}, 0.65, 0.0004);
    for (int k = 0; k < ticks; ++k) {
        const int offset = static_cast<int>(std::lround(static_cast<double>(k) * loop_len / ticks));
        mix_circular(b, k % 2 == 0 ? tick_hi : tick_lo, offset, 1.0);
    }
    remove_dc(b);
    normalise_peak(b, kEffectPeak);
    settle_loop_seam(b, 64);
    return b;
}

}  // namespace soundgen
