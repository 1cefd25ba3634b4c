/*
 * Checks the generator from the bottom up: exact bytes and values for the WAV encoder, the buffer
 * helpers and the scale mapping, then measured properties of the finished sounds. One-shot effects
 * go through a shared table and must fade to silence at both ends. Loops share a helper that
 * compares their last sample with their first. Effects and songs are also rendered twice to prove
 * the output repeatable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "buffer_ops.hpp"
#include "composer.hpp"
#include "songs.hpp"
#include "sound_effects.hpp"
#include "wav_writer.hpp"

namespace soundgen {
namespace {

uint32_t u32_at(const std::vector<uint8_t>& b, size_t at) {
    // Bytes promote to signed int, so the top one is made unsigned first; shifting a value of 0x80
    // or more by 24 would otherwise reach the sign bit.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t u16_at(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

TEST(WavWriter, HeaderDescribesMono16BitPcmAndDataIsLittleEndian) {
    // Sample i starts at byte 44 + 2 * i, so the checks at 46, 48 and 52 read 1, -1 and -32768.
    const std::vector<uint8_t> w = encode_wav({0, 1, -1, 32767, -32768});
    ASSERT_EQ(w.size(), 44u + 10u);
    EXPECT_EQ(std::memcmp(w.data(), "RIFF", 4), 0);
    EXPECT_EQ(u32_at(w, 4), 36u + 10u);
    EXPECT_EQ(std::memcmp(w.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(u32_at(w, 16), 16u);
    EXPECT_EQ(u16_at(w, 20), 1);       // PCM
    EXPECT_EQ(u16_at(w, 22), 1);       // mono
    EXPECT_EQ(u32_at(w, 24), 22050u);  // rate
    EXPECT_EQ(u32_at(w, 28), 44100u);  // byte rate
    EXPECT_EQ(u16_at(w, 32), 2);       // block align
    EXPECT_EQ(u16_at(w, 34), 16);      // bits
    EXPECT_EQ(std::memcmp(w.data() + 36, "data", 4), 0);
    EXPECT_EQ(u32_at(w, 40), 10u);
    EXPECT_EQ(u16_at(w, 46), 1);
    EXPECT_EQ(u16_at(w, 48), 0xFFFF);
    EXPECT_EQ(u16_at(w, 52), 0x8000);
}

TEST(WavWriter, OutOfRangeSamplesSaturateInsteadOfWrapping) {
    // 0.5 * 32767 is 16383.5, and halves round away from zero, hence 16384 and -16384.
    const std::vector<int16_t> pcm = to_pcm16({1.5f, -2.0f, 0.5f, -0.5f});
    EXPECT_EQ(pcm, (std::vector<int16_t>{32767, -32768, 16384, -16384}));
}

TEST(BufferOps, CircularMixWrapsTailIntoHeadAndSeamRotationKeepsContent) {
    Buffer loop(4, 0.0f);
    // Starting at index 3 of a 4-sample loop, the 1 lands in the last slot and the 2 and 3 wrap to
    // indices 0 and 1.
    mix_circular(loop, {1.0f, 2.0f, 3.0f}, 3, 1.0);
    EXPECT_EQ(loop, (Buffer{2.0f, 3.0f, 0.0f, 1.0f}));

    // The ends start 0.4 apart and must move closer. A rotation only reorders samples, so the sum
    // has to stay 1.7.
    Buffer b = {0.5f, 0.0f, 0.1f, 0.2f, 0.9f};
    const int shift = settle_loop_seam(b, 3);
    EXPECT_GT(shift, 0);
    EXPECT_LT(std::fabs(b.front() - b.back()), std::fabs(0.5f - 0.9f));
    double sum = 0.0;
    for (float s : b) sum += s;
    EXPECT_NEAR(sum, 1.7, 1e-6);
}

TEST(Composer, ScaleIndexMapsOntoTheMajorScaleInEveryOctave) {
    // Negative indices need an octave that rounds down: -8 is degree 6 two octaves below, 60 - 24
    // + 11 = 47. Going up, 9 is degree 2 one octave above, 60 + 12 + 4 = 76.
    const struct {
        int index;
        int midi;
    } cases[] = {{0, 60}, {1, 62}, {2, 64}, {6, 71}, {7, 72}, {9, 76}, {-1, 59}, {-2, 57}, {-7, 48}, {-8, 47}};
    for (const auto& c : cases) EXPECT_EQ(scale_to_midi(60, c.index), c.midi) << "index " << c.index;
}

struct NamedEffect {
    const char* name;
    std::function<Buffer()> make;
};

// One-shots only: the roulette loop has its own seam test, since a loop need not begin or end in
// silence.
const std::vector<NamedEffect>& effects() {
    static const std::vector<NamedEffect> e = {
        {"add_coin", make_add_coin},     {"coin_tick", make_coin_tick}, {"Bet", make_bet},
        {"line", make_line},
        {"FireBall", make_fire_ball},    {"ballhitball", make_ball_hit_ball}, {"mar1", make_pin_hit_a},
        {"mar11", make_pin_hit_b},       {"mar6", make_pocket_drop},  {"HitFreeNum", make_hit_free_num},
    };
    return e;
}

constexpr double kCeiling = 0.944;  // -0.5 dBFS
constexpr double kQuietest = 0.01;  // -40 dBFS

TEST(Effects, AreShortLoudEnoughUnclippedAndStartAndEndInSilence) {
    for (const NamedEffect& e : effects()) {
        SCOPED_TRACE(e.name);
        const Buffer b = e.make();
        const Levels l = measure(b);
        EXPECT_LE(l.peak, kCeiling);
        EXPECT_GT(l.rms, kQuietest);
        EXPECT_LT(std::fabs(l.mean), 0.005);
        // Two seconds is 44100 samples at 22050 Hz.
        EXPECT_LT(b.size(), static_cast<size_t>(2 * kSampleRate));
        EXPECT_LT(std::fabs(b.front()), 0.002);
        EXPECT_LT(std::fabs(b.back()), 0.002);
    }
}

TEST(Effects, EveryRunProducesTheSameSamples) {
    // Samples are compared for exact equality, so even a tiny difference between two runs fails.
    for (const NamedEffect& e : effects()) EXPECT_EQ(e.make(), e.make()) << e.name;
}

void expect_seamless_loop(const Buffer& b) {
    const Levels l = measure(b);
    EXPECT_LE(l.peak, kCeiling);
    EXPECT_GT(l.rms, kQuietest);
    // On repeat, playback steps from the last sample straight to the first, so this difference is
    // the jump at the seam.
    EXPECT_LE(std::fabs(b.front() - b.back()), 0.01);
}

TEST(Loops, RouletteLoopJoinsHeadToTail) { expect_seamless_loop(make_free_light_loop()); }

TEST(Loops, EverySongIsLongEnoughSeamlessAndRepeatable) {
    for (const SongStyle& s : cabinet_songs()) {
        SCOPED_TRACE(s.file);
        const Buffer b = render_song(s);
        // Thirty seconds at 22050 Hz is 661500 samples.
        EXPECT_GE(b.size(), static_cast<size_t>(30 * kSampleRate));
        expect_seamless_loop(b);
        EXPECT_EQ(b, render_song(s));
    }
}

}  // namespace
}  // namespace soundgen
