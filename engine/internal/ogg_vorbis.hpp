#pragma once
// The length of an Ogg Vorbis clip, read from its pages without decoding it: a clip plays by
// its length when there is no sound device, and SDL reads only WAV lengths itself.
#include <cstdint>
#include <optional>
#include <string_view>

namespace eng::internal {

/// What an Ogg Vorbis stream's headers say of its length, unchecked: the rate is any 32-bit
/// value the file holds.
struct OggVorbisLength {
  uint32_t rate = 0;     ///< samples per second, from the identification header (never 0)
  uint64_t samples = 0;  ///< per channel, from the granule position of the stream's last page
  double seconds() const { return static_cast<double>(samples) / rate; }
};

/// The length in the bytes of an Ogg Vorbis file, or nothing when they are not one.
std::optional<OggVorbisLength> ReadOggVorbisLength(std::string_view bytes);

}  // namespace eng::internal
