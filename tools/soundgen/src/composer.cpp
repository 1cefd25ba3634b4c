/*
 * Turns a SongStyle into note lists and drum hits, one bar per chord. compose writes the melody
 * first, drawing its choices from a Noise built on the style's seed, and derives the harmony from
 * the finished notes; bass, accompaniment and drums follow from the style alone. Time is counted
 * in steps, sixteen to a bar. Pitches and chord roots are scale indices, seven to an octave with 0
 * as the tonic, until scale_to_midi converts them, so chord arithmetic must happen before that
 * conversion.
 */
#include "composer.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "dsp.hpp"

namespace soundgen {
namespace {

constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};

struct Cell {
    int step;  // within the bar
    int len;
};
using Rhythm = std::vector<Cell>;

// Each row fills one bar: its cells do not overlap and the last ends at step 16. The final row
// starts at step 2 and leaves the downbeat silent.
const std::vector<Rhythm>& motif_rhythms() {
    static const std::vector<Rhythm> r = {
        {{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 4}, {12, 4}},
        {{0, 3}, {3, 3}, {6, 2}, {8, 2}, {10, 2}, {12, 4}},
        {{0, 2}, {2, 1}, {3, 1}, {4, 2}, {6, 2}, {8, 2}, {10, 2}, {12, 2}, {14, 2}},
        {{0, 4}, {4, 2}, {6, 2}, {8, 6}, {14, 2}},
        {{0, 2}, {2, 2}, {4, 4}, {8, 2}, {10, 2}, {12, 4}},
        {{0, 1}, {1, 1}, {2, 2}, {4, 2}, {6, 4}, {10, 2}, {12, 2}, {14, 2}},
        {{0, 3}, {3, 1}, {4, 3}, {7, 1}, {8, 3}, {11, 1}, {12, 4}},
        {{2, 2}, {4, 2}, {6, 2}, {8, 2}, {10, 3}, {13, 3}},
    };
    return r;
}

// Each row ends on a long note of 8 or 10 steps, which play_bar settles on the chord root.
// compose_melody draws an index below 4, so that bound must follow the number of rows.
const std::vector<Rhythm>& cadence_rhythms() {
    static const std::vector<Rhythm> r = {
        {{0, 4}, {4, 4}, {8, 8}},
        {{0, 2}, {2, 2}, {4, 4}, {8, 8}},
        {{0, 6}, {6, 2}, {8, 8}},
        {{0, 3}, {3, 3}, {6, 10}},
    };
    return r;
}

struct Motif {
    Rhythm rhythm;
    std::vector<int> steps;  // scale steps between consecutive notes
};

Motif make_motif(Noise& rnd, const Rhythm& rhythm) {
    // Repeated entries act as weights: +1 fills three of the eleven slots and -3 just one, so
    // tunes move mostly by small steps.
    static const int kMoves[] = {-2, -1, -1, 1, 1, 1, 2, 0, 2, -3, 3};
    Motif m{rhythm, {}};
    // The first entry is a 0 that play_bar skips; it keeps steps and rhythm on the same index.
    for (size_t i = 0; i < rhythm.size(); ++i)
        m.steps.push_back(i == 0 ? 0 : kMoves[rnd.range(0, static_cast<int>(std::size(kMoves)))]);
    return m;
}

bool is_chord_tone(int scale_index, int chord) {
    // The extra 7 brings negative indices into range, so -1 becomes degree 6. chord gets no such
    // treatment and should not be negative. The tones are root, third and fifth: chord 4 accepts
    // degrees 4, 6 and 1.
    const int d = ((scale_index % 7) + 7) % 7;
    return d == chord % 7 || d == (chord + 2) % 7 || d == (chord + 4) % 7;
}

// Searches outwards in both directions. Over chord 0, index 5 goes down to 4, 6 goes up to 7, and
// 3, midway between 2 and 4, goes up to 4.
int nearest_chord_tone(int scale_index, int chord) {
    for (int r = 0; r < 4; ++r) {
        if (is_chord_tone(scale_index + r, chord) && is_chord_tone(scale_index - r, chord))
            return r % 2 == 0 ? scale_index - r : scale_index + r;  // a tie alternates direction
        if (is_chord_tone(scale_index - r, chord)) return scale_index - r;
        if (is_chord_tone(scale_index + r, chord)) return scale_index + r;
    }
    return scale_index;
}

// Melody range in scale steps above the tonic of the melody register.
constexpr int kLow = -2;
constexpr int kHigh = 9;

// last carries the final scale index of one bar into the next, so the following bar starts near
// where the tune left off.
struct Melody {
    std::vector<Note> notes;
    int last = 0;
};

void play_bar(Melody& mel, const Motif& motif, int bar, int chord, int tonic_midi, bool resolve_to_root) {
    int pitch = nearest_chord_tone(mel.last, chord);
    for (size_t i = 0; i < motif.rhythm.size(); ++i) {
        const Cell c = motif.rhythm[i];
        if (i > 0) {
            int move = motif.steps[i];
            // From 8, a move of +3 would reach 11, so the tune drops to 5 instead.
            if (pitch + move > kHigh || pitch + move < kLow) move = -move;  // turn back at the edges
            pitch += move;
        }
        const bool strong = c.step % 8 == 0 || c.len >= 4;
        // Notes on steps 0 and 8, and those lasting four steps or more, are pulled onto the chord;
        // short ones in between may pass through other scale tones. The snapped pitch carries on,
        // so later moves start from it.
        if (strong) pitch = std::clamp(nearest_chord_tone(pitch, chord), kLow, kHigh);
        const bool final_note = i + 1 == motif.rhythm.size();
        if (final_note && resolve_to_root) {
            // Octave shifts bring the root within three scale steps of the current pitch, avoiding
            // a leap at the cadence: chord 0 from pitch 5 ends on 7, from pitch 3 on 0.
            int root = chord;
            while (root + 7 <= pitch + 3) root += 7;
            while (root - 7 >= pitch - 3) root -= 7;
            // The ceiling is two steps higher here, so that chord 4 approached from 8 can end on
            // its root at 11.
            pitch = std::clamp(root, kLow, kHigh + 2);
        }
        // Notes are gated a little short of their cell so repeated pitches articulate.
        const double held = c.len * 0.82;
        const double accent = c.step % 4 == 0 ? 1.0 : 0.82;
        mel.notes.push_back({bar * 16.0 + c.step, held, scale_to_midi(tonic_midi, pitch), accent});
    }
    mel.last = pitch;
}

Melody compose_melody(const SongStyle& s, Noise& rnd) {
    const auto& rhythms = motif_rhythms();
    const auto& cadences = cadence_rhythms();
    const int n = static_cast<int>(rhythms.size());
    const int ia = rnd.range(0, n);
    int ib = rnd.range(0, n - 1);
    // Drawing from one fewer value and stepping over ia guarantees a different rhythm: with ia =
    // 3, a draw of 2 stays 2 and a draw of 3 becomes 4.
    if (ib >= ia) ++ib;
    // Each motif consumes numbers from the shared generator, so reordering or adding these calls
    // changes the tune a given seed produces.
    const Motif a = make_motif(rnd, rhythms[ia]);
    const Motif a2 = make_motif(rnd, rhythms[ia]);  // same rhythm, new shape: the answer
    const Motif b = make_motif(rnd, rhythms[ib]);
    const Motif cad1 = make_motif(rnd, cadences[rnd.range(0, 4)]);
    const Motif cad2 = make_motif(rnd, cadences[rnd.range(0, 4)]);
    const Motif bridge = make_motif(rnd, rhythms[rnd.range(0, n)]);

    Melody mel;
    mel.last = 2;
    const int bars = static_cast<int>(s.chords.size());
    for (int bar = 0; bar < bars; ++bar) {
        const int chord = s.chords[bar];
        const int in8 = bar % 8;
        // From bar 16 on, the eight-bar plan gives way to groups of three bridge bars and one
        // cadence.
        const bool in_bridge = bar >= 16;
        if (bar % 8 == 0) mel.last = 2 + (bar / 8) % 2 * 2;  // each section starts on the third or fifth
        const Motif* m = nullptr;
        if (in_bridge) {
            m = bar % 4 == 3 ? &cad2 : &bridge;
        } else {
            static const int plan[8] = {0, 1, 0, 3, 2, 2, 0, 4};  // A A' A cad | B B A cad
            switch (plan[in8]) {
                case 0: m = &a; break;
                case 1: m = &a2; break;
                case 2: m = &b; break;
                case 3: m = &cad1; break;
                default: m = &cad2; break;
            }
        }
        // Just the cadence motifs resolve to the root; other bars may end on an open note.
        play_bar(mel, *m, bar, chord, s.tonic_midi, m == &cad1 || m == &cad2);
    }
    return mel;
}

// Folds the note by octaves into a window from 5 semitones below to 7 above the low tonic. With
// tonic 60 that is 31 to 43, so chord 5, at 45, sounds as 33. Folding can reverse the order of two
// neighbouring scale steps.
int bass_note(const SongStyle& s, int chord, int offset_steps) {
    int midi = scale_to_midi(s.tonic_midi - 24, chord + offset_steps);
    while (midi > s.tonic_midi - 24 + 7) midi -= 12;
    while (midi < s.tonic_midi - 24 - 5) midi += 12;
    return midi;
}

std::vector<Note> compose_bass(const SongStyle& s) {
    std::vector<Note> out;
    const int bars = static_cast<int>(s.chords.size());
    for (int bar = 0; bar < bars; ++bar) {
        const int chord = s.chords[bar];
        // The last bar looks ahead to the first, so a walking line leads back into the start when
        // the song loops.
        const int next = s.chords[(bar + 1) % bars];
        const double b0 = bar * 16.0;
        const int root = bass_note(s, chord, 0);
        const int fifth = bass_note(s, chord, 4);
        switch (s.bass_style) {
            case BassStyle::Octaves:
                for (int k = 0; k < 8; ++k) out.push_back({b0 + 2 * k, 1.6, root + (k % 2) * 12, k % 2 ? 0.8 : 1.0});
                break;
            case BassStyle::RootFifth:
                out.push_back({b0, 3.0, root, 1.0});
                out.push_back({b0 + 6, 1.5, fifth, 0.85});
                out.push_back({b0 + 8, 3.0, root, 1.0});
                out.push_back({b0 + 12, 1.5, root + 12, 0.8});
                out.push_back({b0 + 14, 1.5, fifth, 0.85});
                break;
            case BassStyle::Pump:
                for (int k : {0, 3, 6, 8, 11, 14}) out.push_back({b0 + k, 1.5, k == 11 ? fifth : root, k % 8 == 0 ? 1.0 : 0.8});
                break;
            // The approach note is the scale step above the next root unless folding has dropped
            // it below; then the step beneath is used. With tonic 60 and chord 4 next, the root is
            // 43 and the step above folds from 45 to 33, so 41 is played.
            case BassStyle::Walking: {
                // Quarter notes: root, third, fifth, then a step into the next bar's root.
                const int approach = bass_note(s, next, 1) > bass_note(s, next, 0) ? bass_note(s, next, 1)
                                                                                   : bass_note(s, next, -1);
                const int third = bass_note(s, chord, 2);
                const int notes[4] = {root, third, fifth, approach};
                for (int k = 0; k < 4; ++k) out.push_back({b0 + 4 * k, 3.2, notes[k], k == 0 ? 1.0 : 0.85});
                break;
            }
        }
    }
    return out;
}

std::vector<Note> compose_accomp(const SongStyle& s) {
    std::vector<Note> out;
    const int bars = static_cast<int>(s.chords.size());
    const int base = s.tonic_midi - 12;
    for (int bar = 0; bar < bars; ++bar) {
        const int c = s.chords[bar];
        // Root, third and fifth, plus the root an octave up, which the arpeggio reaches and the
        // block chords leave out.
        const int tones[4] = {scale_to_midi(base, c), scale_to_midi(base, c + 2), scale_to_midi(base, c + 4),
                              scale_to_midi(base, c + 7)};
        const double b0 = bar * 16.0;
        if (s.accomp_style == AccompStyle::Arpeggio) {
            static const int order[8] = {0, 1, 2, 3, 2, 1, 2, 1};
            for (int k = 0; k < 16; ++k) out.push_back({b0 + k, 0.8, tones[order[k % 8]], k % 4 == 0 ? 1.0 : 0.7});
        } else {
            // Chords fall on steps 2, 6, 10 and 14, between the beats.
            for (int beat = 0; beat < 4; ++beat)
                for (int t = 0; t < 3; ++t) out.push_back({b0 + 4 * beat + 2, 1.2, tones[t], 0.6});
        }
    }
    return out;
}

std::vector<DrumHit> compose_drums(const SongStyle& s) {
    std::vector<DrumHit> out;
    const int bars = static_cast<int>(s.chords.size());
    for (int bar = 0; bar < bars; ++bar) {
        const double b0 = bar * 16.0;
        const bool fill = bar % 4 == 3;
        // Bar 7 of each eight also satisfies the fill test, so the big fill has to be checked
        // first below.
        const bool big_fill = bar % 8 == 7;
        auto hit = [&](int step, Drum d, double v) { out.push_back({b0 + step, d, v}); };
        if (bar % 8 == 0) hit(0, Drum::Crash, 0.35);
        switch (s.drum_style) {
            case DrumStyle::FourOnFloor:
                for (int k = 0; k < 16; k += 4) hit(k, Drum::Kick, 1.0);
                hit(4, Drum::Clap, 0.7);
                hit(12, Drum::Clap, 0.7);
                for (int k = 2; k < 16; k += 4) hit(k, k == 14 ? Drum::OpenHat : Drum::ClosedHat, 0.45);
                break;
            case DrumStyle::Backbeat:
                hit(0, Drum::Kick, 1.0);
                hit(6, Drum::Kick, 0.7);
                hit(8, Drum::Kick, 0.9);
                hit(4, Drum::Snare, 0.8);
                hit(12, Drum::Snare, 0.8);
                for (int k = 0; k < 16; k += 2) hit(k, Drum::ClosedHat, k % 4 == 0 ? 0.45 : 0.3);
                break;
            case DrumStyle::Shuffle:
                hit(0, Drum::Kick, 1.0);
                hit(10, Drum::Kick, 0.75);
                hit(4, Drum::Snare, 0.7);
                hit(12, Drum::Snare, 0.7);
                for (int k = 0; k < 16; k += 2) hit(k, Drum::ClosedHat, k % 4 == 0 ? 0.4 : 0.28);
                break;
            case DrumStyle::Chip:
                hit(0, Drum::Kick, 1.0);
                hit(8, Drum::Kick, 1.0);
                hit(10, Drum::Kick, 0.6);
                hit(4, Drum::Snare, 0.75);
                hit(12, Drum::Snare, 0.75);
                for (int k = 0; k < 16; ++k) hit(k, Drum::ClosedHat, k % 2 == 0 ? 0.35 : 0.2);
                break;
        }
        if (big_fill) {
            // Fills are added on top of the bar's pattern. This roll grows louder into the next
            // section: 0.45, 0.57, 0.69, 0.81.
            for (int k = 12; k < 16; ++k) hit(k, Drum::Snare, 0.45 + 0.12 * (k - 12));
        } else if (fill) {
            hit(14, Drum::Snare, 0.5);
            hit(15, Drum::Snare, 0.6);
        }
    }
    return out;
}

}  // namespace

int scale_to_midi(int tonic_midi, int scale_index) {
    // Rounds towards minus infinity, where plain division would round towards zero and leave a
    // negative degree. Index -1 gives octave -1 and degree 6, one semitone below the tonic; -7
    // gives octave -1 and degree 0.
    const int octave = scale_index >= 0 ? scale_index / 7 : -((-scale_index + 6) / 7);
    const int degree = scale_index - 7 * octave;
    return tonic_midi + 12 * octave + kMajor[static_cast<size_t>(degree)];
}

Arrangement compose(const SongStyle& s) {
    Noise rnd(s.seed);
    Arrangement a;
    a.bpm = s.bpm;
    a.bars = static_cast<int>(s.chords.size());
    a.swing = s.swing;
    a.drum_gain = s.drum_gain;

    Melody mel = compose_melody(s, rnd);
    // In the second half a softer voice doubles the tune a third below: the repeat grows.
    Part harmony{s.lead, s.lead_gain * 0.45, {}, 0, 0.0, 0.0};
    for (const Note& n : mel.notes) {
        // Skips the first eight bars, so a song of eight bars or fewer gets a harmony part without
        // notes.
        if (n.step < 8 * 16) continue;
        const int bar = static_cast<int>(n.step / 16);
        const int chord = s.chords[static_cast<size_t>(bar)];
        // Step the tune down within the scale until it lands on a chord tone below.
        int idx = 0;
        while (scale_to_midi(s.tonic_midi, idx) < n.midi) ++idx;
        while (scale_to_midi(s.tonic_midi, idx) > n.midi) --idx;
        // idx is the melody note's scale index, recovered from its MIDI number by walking the
        // scale. The search starts one step lower, so the harmony never doubles the tune in
        // unison, and stops at four steps down. Over chord 0 with tonic 60, note 67 is index 4 and
        // gets index 2, note 64.
        int below = idx - 1;
        while (!is_chord_tone(below, chord) && below > idx - 4) --below;
        harmony.notes.push_back({n.step, n.steps, scale_to_midi(s.tonic_midi, below), n.velocity});
    }
    a.parts.push_back({s.lead, s.lead_gain, mel.notes, 3, 0.28, 0.0});
    a.parts.push_back(harmony);
    a.parts.push_back({s.bass, s.bass_gain, compose_bass(s), 0, 0.0, 0.0});
    a.parts.push_back({s.accomp, s.accomp_gain, compose_accomp(s), 0, 0.0, 0.0});
    a.drums = compose_drums(s);
    return a;
}

}  // namespace soundgen
