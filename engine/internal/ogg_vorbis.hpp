#pragma once
// The length of an Ogg Vorbis clip, read from its pages without decoding it: a clip plays by
// its length when there is no sound device, and SDL reads only WAV lengths itself.
#include <optional>
#include <string_view>

namespace eng::internal {

/// Seconds of sound in the bytes of an Ogg Vorbis file, or nothing when they are not one.
std::optional<double> OggVorbisSeconds(std::string_view bytes);

}  // namespace eng::internal
