#pragma once
// Sound files written by the tests, with whatever figures a test needs in their headers.
#include <cstdint>
#include <string>

namespace clip_files {

/// A PCM WAV of `frames` silent frames, with the header's rate and layout as given.
inline std::string Wav(uint32_t rate, uint16_t channels, uint16_t bits, uint32_t frames) {
  const uint32_t frame = channels * (bits / 8u), bytes = frames * frame;
  std::string out;
  auto u32 = [&out](uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&out](uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); };
  out += "RIFF";
  u32(36 + bytes);
  out += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(channels);
  u32(rate);
  u32(static_cast<uint32_t>(uint64_t{rate} * frame));  // bytes per second, as a broken file may wrap it
  u16(static_cast<uint16_t>(frame));
  u16(bits);
  out += "data";
  u32(bytes);
  return out + std::string(bytes, '\0');
}

}  // namespace clip_files
