#pragma once

#include <vector>

#include "buffer_ops.hpp"
#include "instruments.hpp"

// A loop is laid out on a grid of sixteenth-note steps and rendered circularly: anything that
// rings past the last bar (releases, echoes, cymbals) re-enters at the first, exactly as it does
// when the player hears the loop come round.
namespace soundgen {

struct Note {
    double step;   // onset, in sixteenths from the loop start
    double steps;  // held length, in sixteenths
    int midi;
    double velocity;
};

struct DrumHit {
    double step;
    Drum drum;
    double velocity;
};

struct Part {
    Voice voice;
    double gain;
    std::vector<Note> notes;
    int echo_steps = 0;  // 0: dry
    double echo_gain = 0.0;
    double lowpass_hz = 0.0;  // 0: none; applied circularly to the whole part
};

struct Arrangement {
    double bpm = 120.0;
    int bars = 16;
    double swing = 0.0;  // fraction of a sixteenth by which off-beat sixteenths are late
    std::vector<Part> parts;
    std::vector<DrumHit> drums;
    double drum_gain = 1.0;
};

int loop_length_samples(const Arrangement& a);
Buffer render_loop(const Arrangement& a);

}  // namespace soundgen
