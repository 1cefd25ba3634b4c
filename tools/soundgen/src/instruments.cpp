/*
 * Synthesises single notes and drum hits one sample at a time. A note takes its envelope from a
 * per-voice table, sizes its buffer from that envelope, runs the voice's oscillators and filters,
 * and applies envelope and velocity last. A drum has a fixed length and no pitch or velocity, and
 * its envelopes sit inside its own recipe. Oscillators, filters and noise are local to a call, so
 * calls share no state and equal arguments give equal samples.
 */
#include "instruments.hpp"

#include <algorithm>
#include <cmath>

#include "dsp.hpp"

namespace soundgen {
namespace {

// Values are attack, decay, sustain level and release, in seconds apart from the level. The
// release also sets how far a note's buffer runs past the held time.
Adsr envelope_for(Voice v) {
    switch (v) {
        case Voice::PulseLead: return {0.006, 0.12, 0.6, 0.07};
        case Voice::SawLead: return {0.01, 0.15, 0.55, 0.09};
        case Voice::FmBell: return {0.002, 0.35, 0.15, 0.25};
        case Voice::ChipLead: return {0.004, 0.08, 0.75, 0.05};
        case Voice::OrganLead: return {0.006, 0.05, 0.85, 0.05};
        case Voice::TriBass: return {0.004, 0.1, 0.75, 0.04};
        case Voice::PulseBass: return {0.004, 0.12, 0.6, 0.04};
        case Voice::SawBass: return {0.003, 0.14, 0.4, 0.04};
        case Voice::FmBass: return {0.003, 0.16, 0.45, 0.05};
        // With no sustain the pluck dies while the key is still held: 0.072 s in, the level is
        // exp(-3), about 0.05.
        case Voice::PluckArp: return {0.002, 0.07, 0.0, 0.05};
        case Voice::OrganStab: return {0.004, 0.06, 0.6, 0.04};
    }
    return {};
}

// Vibrato that fades in, so short notes stay in tune and long ones sing.
double vibrato(double t, double depth, double rate) {
    // Yields a factor for the frequency. The swing is zero until 0.12 s and full at 0.37 s; a
    // depth of 0.005 then moves 440 Hz by 2.2 Hz each way.
    return 1.0 + depth * std::sin(kTwoPi * rate * t) * std::clamp((t - 0.12) * 4.0, 0.0, 1.0);
}

}  // namespace

Buffer render_note(Voice voice, double hz, double held, double velocity) {
    const Adsr env = envelope_for(voice);
    // The extra sample puts the last index within half a sample of the release's end, where the
    // envelope is at or next to zero.
    const int len = seconds_to_samples(env.length(held)) + 1;
    Buffer b(static_cast<size_t>(len));
    PulseOsc pulse, pulse2;
    SawOsc saw1, saw2;
    TriangleOsc tri;
    SineOsc sine1, sine2, sine3, sine4, sub;
    Phasor carrier, modulator;
    StateVariableFilter svf;
    OnePoleLowpass lp;
    for (int i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double e = env.at(t, held);
        double s = 0.0;
        switch (voice) {
            case Voice::PulseLead: {
                const double f = hz * vibrato(t, 0.005, 5.5);
                const double duty = 0.3 + 0.12 * std::sin(kTwoPi * 1.3 * t);
                s = lp.step(pulse.step(f, duty), 4200.0);
                break;
            }
            case Voice::SawLead: {
                const double f = hz * vibrato(t, 0.005, 5.0);
                // A 440 Hz note runs at 441.32 and 438.68 Hz, so the pair beats about 2.6 times a
                // second.
                const double raw = 0.5 * saw1.step(f * 1.003) + 0.5 * saw2.step(f * 0.997);
                s = svf.step(raw, 1400.0 + 2600.0 * e, 1.1).low;
                break;
            }
            case Voice::FmBell: {
                // The index falls from 3.0 towards 0.6, which is the bright strike mellowing. A
                // modulator at twice the carrier places the sidebands on odd harmonics.
                const double index = 0.6 + 2.4 * std::exp(-t / 0.08);
                const double m = std::sin(kTwoPi * modulator.step(hz * 2.0));
                s = std::sin(kTwoPi * carrier.step(hz) + index * m);
                break;
            }
            case Voice::ChipLead: {
                const double f = hz * vibrato(t, 0.007, 6.0);
                s = 0.8 * tri.step(f) + 0.2 * lp.step(pulse.step(f * 2.0, 0.25), 3000.0);
                break;
            }
            case Voice::OrganLead: {
                const double f = hz * vibrato(t, 0.003, 6.5);
                const double click = std::exp(-t / 0.04);  // percussive third harmonic
                s = 0.55 * sine1.step(f) + 0.3 * sine2.step(2.0 * f) + (0.1 + 0.35 * click) * sine3.step(3.0 * f) +
                    0.12 * sine4.step(4.0 * f);
                break;
            }
            case Voice::TriBass:
                // The sine runs at the note's own pitch, so it thickens the fundamental and adds
                // no octave below.
                s = 0.7 * tri.step(hz) + 0.45 * sub.step(hz);
                break;
            case Voice::PulseBass:
                s = lp.step(pulse.step(hz, 0.5), 350.0 + 900.0 * e) * 0.6;
                break;
            case Voice::SawBass:
                // The cutoff falls from 1950 Hz towards 250 Hz by time alone, so short and long
                // notes get the same pluck.
                s = svf.step(saw1.step(hz), 250.0 + 1700.0 * std::exp(-t / 0.07), 1.6).low;
                break;
            case Voice::FmBass: {
                const double index = 0.5 + 2.0 * std::exp(-t / 0.05);
                const double m = std::sin(kTwoPi * modulator.step(hz));
                s = std::sin(kTwoPi * carrier.step(hz) + index * m);
                break;
            }
            case Voice::PluckArp:
                s = lp.step(pulse.step(hz, 0.125) + 0.6 * tri.step(hz), 2800.0);
                break;
            case Voice::OrganStab:
                s = 0.5 * sine1.step(hz) + 0.35 * sine2.step(2.0 * hz) + 0.2 * sine3.step(3.0 * hz) +
                    0.1 * sine4.step(4.0 * hz);
                break;
        }
        // Velocity enters only here, so it changes loudness and leaves the timbre alone.
        b[i] = static_cast<float>(s * e * velocity);
    }
    return b;
}

Buffer render_drum(Drum drum) {
    // Each drum gets its own fixed seed, from 1000 for Kick to 1005 for Crash. Reordering the enum
    // would change the noise in the rendered files.
    Noise noise(static_cast<uint32_t>(1000 + static_cast<int>(drum)));
    SineOsc body;
    StateVariableFilter svf, svf2;
    OnePoleHighpass hp;
    double seconds = 0.3;
    switch (drum) {
        case Drum::Kick: seconds = 0.4; break;
        case Drum::Snare: seconds = 0.35; break;
        case Drum::ClosedHat: seconds = 0.12; break;
        case Drum::OpenHat: seconds = 0.45; break;
        case Drum::Clap: seconds = 0.35; break;
        case Drum::Crash: seconds = 1.6; break;
    }
    const int len = seconds_to_samples(seconds);
    Buffer b(static_cast<size_t>(len));
    for (int i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double s = 0.0;
        switch (drum) {
            case Drum::Kick: {
                // The pitch drops from 158 Hz towards 48 Hz. The oscillator accumulates phase, so
                // the sweep has no jumps.
                const double f = 48.0 + 110.0 * std::exp(-t / 0.025);
                s = body.step(f) * perc_env(t, 0.001, 0.11) + 0.15 * noise.white() * perc_env(t, 0.0005, 0.003);
                break;
            }
            case Drum::Snare: {
                const double tone = body.step(185.0 + 40.0 * std::exp(-t / 0.01)) * perc_env(t, 0.001, 0.045);
                const double rattle = svf.step(noise.white(), 4200.0, 0.8).band * perc_env(t, 0.001, 0.075);
                s = 0.55 * tone + 0.9 * rattle;
                break;
            }
            case Drum::ClosedHat:
                s = svf.step(noise.white(), 7500.0, 1.2).band * perc_env(t, 0.0005, 0.018);
                break;
            case Drum::OpenHat:
                s = svf.step(noise.white(), 7200.0, 1.0).band * perc_env(t, 0.001, 0.11);
                break;
            case Drum::Clap: {
                // Three quick bursts then the tail: many hands, not one.
                double e = 0.0;
                // Taking the maximum keeps overlapping bursts from stacking up. Before its start
                // time a burst contributes zero.
                for (double at : {0.0, 0.011, 0.022}) e = std::max(e, perc_env(t - at, 0.0005, 0.006));
                e = std::max(e, 0.8 * perc_env(t - 0.03, 0.001, 0.07));
                s = svf.step(noise.white(), 1300.0, 1.5).band * e * 1.6;
                break;
            }
            case Drum::Crash: {
                const double n = hp.step(noise.white(), 3500.0);
                s = svf2.step(n, 6000.0, 0.6).low * perc_env(t, 0.002, 0.45);
                break;
            }
        }
        b[i] = static_cast<float>(s);
    }
    // The decays are cut before they reach zero: the kick is still near 3% of its peak at 0.4 s,
    // which would click without this fade.
    fade_out(b, 0.01);
    return b;
}

}  // namespace soundgen
