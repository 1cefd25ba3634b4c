#pragma once

#include "buffer_ops.hpp"

// The music's instruments. A note renders to its own buffer, release included, starting from
// silence so that it can be dropped anywhere in a mix.
namespace soundgen {

enum class Voice {
    PulseLead,   // square-ish lead with slow pulse-width movement
    SawLead,     // two detuned saws through a soft low-pass
    FmBell,      // two-operator FM, bright attack that mellows
    ChipLead,    // triangle with a little pulse on top, 8-bit style
    OrganLead,   // additive drawbar organ
    TriBass,     // triangle plus sine sub
    PulseBass,   // round filtered square
    SawBass,     // plucked saw with a filter envelope
    FmBass,      // FM bass, woody attack
    PluckArp,    // thin short pulse pluck for arpeggios
    OrganStab,   // short organ chord stab for off-beats
};

enum class Drum { Kick, Snare, ClosedHat, OpenHat, Clap, Crash };

Buffer render_note(Voice voice, double hz, double held_seconds, double velocity);
Buffer render_drum(Drum drum);

}  // namespace soundgen
