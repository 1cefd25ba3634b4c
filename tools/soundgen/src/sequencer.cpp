/*
 * Renders an arrangement into one loop-length buffer. Each part gets its own track, so its
 * low-pass and echo touch no other part, and is then mixed in at its gain. Drums go straight into
 * the mix afterwards, without those effects.
 */
#include "sequencer.hpp"

#include <cmath>
#include <map>

#include "dsp.hpp"

namespace soundgen {
namespace {

double samples_per_step(const Arrangement& a) { return kSampleRate * 60.0 / a.bpm / 4.0; }

int step_to_sample(const Arrangement& a, double step) {
    // Swing delays only notes exactly on an odd step: with swing 0.33, step 3 lands at 3.33, while
    // 2 and 3.5 stay put.
    const double whole = std::floor(step);
    const bool offbeat = static_cast<long>(whole) % 2 != 0;
    const double late = offbeat && std::fabs(step - whole) < 1e-9 ? a.swing : 0.0;
    return static_cast<int>(std::lround((step + late) * samples_per_step(a)));
}

// A one-pole low-pass run round the loop twice, so its state at the head matches the tail.
void circular_lowpass(Buffer& b, double cutoff_hz) {
    OnePoleLowpass lp;
    // This pass discards its output and only charges the filter state.
    for (float s : b) lp.step(s, cutoff_hz);
    for (float& s : b) s = static_cast<float>(lp.step(s, cutoff_hz));
}

}  // namespace

int loop_length_samples(const Arrangement& a) {
    // Rounding once, on the whole length, keeps per-step rounding errors from adding up.
    return static_cast<int>(std::lround(a.bars * 16 * samples_per_step(a)));
}

Buffer render_loop(const Arrangement& a) {
    const int n = loop_length_samples(a);
    Buffer mix(static_cast<size_t>(n), 0.0f);
    const double step_seconds = samples_per_step(a) / kSampleRate;
    for (const Part& part : a.parts) {
        Buffer track(static_cast<size_t>(n), 0.0f);
        for (const Note& note : part.notes) {
            const Buffer v = render_note(part.voice, midi_to_hz(note.midi), note.steps * step_seconds, note.velocity);
            mix_circular(track, v, step_to_sample(a, note.step), 1.0);
        }
        // Filtering comes before the echo, so the repeats carry the filtered sound.
        if (part.lowpass_hz > 0.0) circular_lowpass(track, part.lowpass_hz);
        if (part.echo_steps > 0)
            add_circular_echo(track, static_cast<int>(std::lround(part.echo_steps * samples_per_step(a))),
                              part.echo_gain, 3);
        mix_circular(mix, track, 0, part.gain);
    }
    std::map<Drum, Buffer> kit;
    for (const DrumHit& hit : a.drums) {
        auto it = kit.find(hit.drum);
        // Each drum is rendered once and reused, since velocity is applied as mix gain.
        if (it == kit.end()) it = kit.emplace(hit.drum, render_drum(hit.drum)).first;
        mix_circular(mix, it->second, step_to_sample(a, hit.step), hit.velocity * a.drum_gain);
    }
    return mix;
}

}  // namespace soundgen
