#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

#include "wav_writer.hpp"

// Small building blocks shared by the effects and the instruments. Everything is a plain value
// type stepped one sample at a time, so a sound is a readable loop and the output is bit-for-bit
// repeatable.
namespace soundgen {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

inline double midi_to_hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
inline int seconds_to_samples(double s) { return static_cast<int>(std::lround(s * kSampleRate)); }

// xorshift32: tiny, fast, and identical on every compiler, unlike std::uniform_*_distribution.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    uint32_t next_u32() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    double uniform() { return (next_u32() >> 8) * (1.0 / 16777216.0); }  // [0, 1)
    double white() { return uniform() * 2.0 - 1.0; }                     // [-1, 1)
    int range(int lo, int hi_exclusive) {
        return lo + static_cast<int>(uniform() * (hi_exclusive - lo));
    }

private:
    uint32_t state_;
};

// Phase accumulator in cycles, [0, 1).
class Phasor {
public:
    explicit Phasor(double start = 0.0) : phase_(start) {}
    double step(double hz) {
        const double p = phase_;
        inc_ = hz / kSampleRate;
        phase_ += inc_;
        phase_ -= std::floor(phase_);
        return p;
    }
    double increment() const { return inc_; }

private:
    double phase_;
    double inc_ = 0.0;
};

// Band-limited step correction; keeps square and saw edges from aliasing into a harsh fizz.
inline double poly_blep(double t, double dt) {
    if (dt <= 0.0) return 0.0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

class SineOsc {
public:
    double step(double hz) { return std::sin(kTwoPi * ph_.step(hz)); }

private:
    Phasor ph_;
};

class SawOsc {
public:
    double step(double hz) {
        const double p = ph_.step(hz);
        return 2.0 * p - 1.0 - poly_blep(p, ph_.increment());
    }

private:
    Phasor ph_;
};

class PulseOsc {
public:
    double step(double hz, double duty) {
        const double p = ph_.step(hz);
        const double dt = ph_.increment();
        double v = p < duty ? 1.0 : -1.0;
        v += poly_blep(p, dt);
        double q = p - duty;
        if (q < 0.0) q += 1.0;
        v -= poly_blep(q, dt);
        // Remove the duty-dependent DC so narrow pulses do not push the mix off centre.
        return v - (2.0 * duty - 1.0);
    }

private:
    Phasor ph_;
};

class TriangleOsc {
public:
    double step(double hz) {
        const double p = ph_.step(hz);
        return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
    }

private:
    Phasor ph_;
};

class OnePoleLowpass {
public:
    double step(double x, double cutoff_hz) {
        const double a = 1.0 - std::exp(-kTwoPi * cutoff_hz / kSampleRate);
        y_ += a * (x - y_);
        return y_;
    }

private:
    double y_ = 0.0;
};

class OnePoleHighpass {
public:
    double step(double x, double cutoff_hz) { return x - lp_.step(x, cutoff_hz); }

private:
    OnePoleLowpass lp_;
};

// Chamberlin state-variable filter, oversampled twice so it stays stable up to high cutoffs.
class StateVariableFilter {
public:
    struct Out {
        double low, band, high;
    };
    Out step(double x, double cutoff_hz, double resonance_q) {
        const double fc = std::min(cutoff_hz, kSampleRate * 0.24);
        const double f = 2.0 * std::sin(std::numbers::pi * fc / (2.0 * kSampleRate));
        const double damp = 1.0 / std::max(0.5, resonance_q);
        Out o{};
        for (int i = 0; i < 2; ++i) {
            low_ += f * band_;
            const double high = x - low_ - damp * band_;
            band_ += f * high;
            o = {low_, band_, high};
        }
        return o;
    }

private:
    double low_ = 0.0;
    double band_ = 0.0;
};

// Linear attack into exponential-feeling decay/sustain/release, evaluated from time alone so a
// voice can be rendered in any order.
struct Adsr {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.08;

    // t: seconds since note on; held: seconds the key is held.
    double at(double t, double held) const {
        auto level_while_held = [&](double u) {
            if (u < attack) return u / attack;
            const double d = (u - attack) / std::max(decay, 1e-6);
            return sustain + (1.0 - sustain) * std::exp(-3.0 * d);
        };
        if (t < 0.0) return 0.0;
        if (t < held) return level_while_held(t);
        const double r = (t - held) / std::max(release, 1e-6);
        if (r >= 1.0) return 0.0;
        // Cosine-shaped release reaches exactly zero, so notes never end on a step.
        return level_while_held(held) * 0.5 * (1.0 + std::cos(std::numbers::pi * r));
    }
    double length(double held) const { return held + release; }
};

// Percussive envelope: short linear attack, exponential decay with time constant tau.
inline double perc_env(double t, double attack, double tau) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

}  // namespace soundgen
