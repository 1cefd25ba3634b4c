#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sequencer.hpp"

// Turns a short description of a tune (key, tempo, chords, sounds, groove) into an arrangement.
// The melody is built from two one-bar motifs repeated and moved along the chords, which is what
// makes a short loop sound like a tune rather than a random walk.
namespace soundgen {

enum class BassStyle { Octaves, RootFifth, Pump, Walking };
enum class DrumStyle { FourOnFloor, Backbeat, Shuffle, Chip };
enum class AccompStyle { Arpeggio, OffbeatStabs };

struct SongStyle {
    std::string file;        // e.g. "MUSIC10.wav"
    int tonic_midi;          // key note of the melody's register, e.g. 72 for C5
    double bpm;
    double swing;
    std::vector<int> chords;  // one chord per bar: scale degree 0 (I) .. 6 (vii)
    Voice lead;
    Voice bass;
    Voice accomp;
    BassStyle bass_style;
    DrumStyle drum_style;
    AccompStyle accomp_style;
    uint32_t seed;
    double lead_gain = 0.30;
    double bass_gain = 0.40;
    double accomp_gain = 0.12;
    double drum_gain = 0.55;
};

// Major-scale index (0 = tonic, 7 = octave above) to a MIDI note relative to tonic_midi.
int scale_to_midi(int tonic_midi, int scale_index);

Arrangement compose(const SongStyle& style);

}  // namespace soundgen
