#include "songs.hpp"

namespace soundgen {

const std::vector<SongStyle>& cabinet_songs() {
    // Chord lists hold one scale degree per bar (0 = I ... 5 = vi); each ends on V or a turnaround
    // that leads back into the first bar, so the loop point feels like the start of a phrase.
    static const std::vector<SongStyle> songs = {
        {"MUSIC10.wav", 72, 120.0, 0.0, {0, 4, 5, 3, 0, 4, 3, 4, 0, 4, 5, 3, 0, 4, 3, 4}, Voice::PulseLead,
         Voice::TriBass, Voice::FmBell, BassStyle::Octaves, DrumStyle::FourOnFloor, AccompStyle::Arpeggio, 1010,
         0.30, 0.32, 0.10, 0.45},
        {"MUSIC11.wav", 67, 150.0, 0.0,
         {0, 3, 4, 0, 5, 3, 4, 4, 0, 3, 4, 0, 5, 3, 4, 0, 3, 4, 3, 4}, Voice::SawLead, Voice::PulseBass,
         Voice::PluckArp, BassStyle::RootFifth, DrumStyle::Backbeat, AccompStyle::Arpeggio, 1111, 0.60, 0.40,
         0.33, 0.55},
        {"MUSIC12.wav", 65, 112.0, 0.33, {0, 5, 1, 4, 0, 5, 1, 4, 3, 4, 0, 5, 1, 4, 0, 4}, Voice::FmBell,
         Voice::FmBass, Voice::OrganStab, BassStyle::Walking, DrumStyle::Shuffle, AccompStyle::OffbeatStabs,
         1212, 0.45, 0.42, 0.22, 0.55},
        {"MUSIC13.wav", 74, 140.0, 0.0,
         {0, 0, 3, 4, 5, 3, 4, 4, 0, 0, 3, 4, 5, 3, 4, 0, 1, 4, 1, 4}, Voice::ChipLead, Voice::PulseBass,
         Voice::PluckArp, BassStyle::Octaves, DrumStyle::Chip, AccompStyle::Arpeggio, 1313, 0.45, 0.34, 0.30,
         0.5},
        {"MUSIC14.wav", 70, 124.0, 0.0, {0, 2, 3, 4, 0, 2, 3, 4, 5, 3, 0, 4, 5, 3, 1, 4}, Voice::OrganLead,
         Voice::SawBass, Voice::PluckArp, BassStyle::Pump, DrumStyle::Backbeat, AccompStyle::Arpeggio, 1414, 0.42,
         0.48, 0.30, 0.50},
    };
    return songs;
}

const SongStyle& lobby_song() {
    // Calmer than the cabinets: slower, a bell lead over a walking bass and off-beat organ, so
    // the lobby invites rather than hurries. 16 bars of 96 bpm are 40 s.
    static const SongStyle song = {"Lobby.wav", 69, 96.0, 0.2, {0, 5, 3, 4, 0, 5, 1, 4, 3, 4, 0, 5, 3, 1, 4, 4},
                                   Voice::FmBell, Voice::TriBass, Voice::OrganStab, BassStyle::Walking,
                                   DrumStyle::Shuffle, AccompStyle::OffbeatStabs, 1515, 0.34, 0.40, 0.18, 0.32};
    return song;
}

Buffer render_song(const SongStyle& style) {
    Buffer b = render_loop(compose(style));
    remove_dc(b);
    // -3 dBFS: the music sits a little under the effects (mastered to -1 dBFS), so a pin tick
    // over the tune stays audible and the mixer's sum clips less often.
    normalise_peak(b, 0.708);
    settle_loop_seam(b, 64);
    return b;
}

}  // namespace soundgen
