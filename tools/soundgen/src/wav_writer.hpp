#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

constexpr int kSampleRate = 22050;

// Converts float samples (nominally -1..1) to 16-bit PCM, rounding to nearest and saturating,
// so an out-of-range sample can never wrap around into a loud click.
std::vector<int16_t> to_pcm16(const std::vector<float>& samples);

// Builds a canonical 44-byte-header mono 16-bit PCM RIFF/WAVE image in memory.
std::vector<uint8_t> encode_wav(const std::vector<int16_t>& pcm, int sample_rate = kSampleRate);

// Writes the file; returns false (and leaves no half file behind) when it cannot be written.
bool write_wav(const std::string& path, const std::vector<float>& samples);

}  // namespace soundgen
