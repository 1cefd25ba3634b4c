// Writes every sound of the game into an assets/Sounds folder:
//   soundgen <path to assets/Sounds>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "buffer_ops.hpp"
#include "songs.hpp"
#include "sound_effects.hpp"
#include "wav_writer.hpp"

namespace {

// Builds a table that pairs each output path with a function that synthesises its samples, then
// walks it once, rendering, writing, measuring and printing one clip at a time. Filling the table
// renders nothing, so a folder that cannot be created ends the run before any synthesis. A clip
// that fails to write is reported and skipped, and the exit code becomes 1.
struct Clip {
    std::string path;  // relative to the Sounds folder
    std::function<soundgen::Buffer()> make;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <assets/Sounds folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    std::vector<Clip> clips = {
        {"add_coin.wav", soundgen::make_add_coin},
        {"coin_tick.wav", soundgen::make_coin_tick},
        {"Bet.wav", soundgen::make_bet},
        {"Press.wav", soundgen::make_press},
        {"line.wav", soundgen::make_line},
        {"PinBallGame/FireBall.wav", soundgen::make_fire_ball},
        {"PinBallGame/ballhitball.wav", soundgen::make_ball_hit_ball},
        {"PinBallGame/mar1.wav", soundgen::make_pin_hit_a},
        {"PinBallGame/mar11.wav", soundgen::make_pin_hit_b},
        {"PinBallGame/mar6.wav", soundgen::make_pocket_drop},
        {"PinBallGame/HitFreeNum.wav", soundgen::make_hit_free_num},
        {"PinBallGame/FreeLight.wav", soundgen::make_free_light_loop},
    };
    for (const soundgen::SongStyle& song : soundgen::cabinet_songs())
        clips.push_back({"PinBallGame/" + song.file, [&song] { return soundgen::render_song(song); }});
    clips.push_back({soundgen::lobby_song().file, [] { return soundgen::render_song(soundgen::lobby_song()); }});

    std::error_code ec;
    // Also creates the root when it is absent; folders that already exist are not an error.
    std::filesystem::create_directories(root / "PinBallGame", ec);
    if (ec) {
        std::fprintf(stderr, "cannot create %s: %s\n", (root / "PinBallGame").c_str(), ec.message().c_str());
        return 1;
    }
    int failures = 0;
    for (const Clip& clip : clips) {
        const soundgen::Buffer b = clip.make();
        const std::string out = (root / clip.path).string();
        if (!soundgen::write_wav(out, b)) {
            std::fprintf(stderr, "cannot write %s\n", out.c_str());
            ++failures;
            continue;
        }
        const soundgen::Levels l = soundgen::measure(b);
        // Length is samples over rate: the free-light loop holds kSampleRate samples, so it prints
        // 1.000 s.
        std::printf("%-28s %7.3f s  peak %.3f  rms %.3f\n", clip.path.c_str(),
                    static_cast<double>(b.size()) / soundgen::kSampleRate, l.peak, l.rms);
    }
    return failures == 0 ? 0 : 1;
}
