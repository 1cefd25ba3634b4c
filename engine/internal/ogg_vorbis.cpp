#include "engine/internal/ogg_vorbis.hpp"

#include <cstdint>

namespace eng::internal {
namespace {

constexpr size_t kPageHeader = 27;  // "OggS" up to the segment count, then the segment table

uint64_t LittleEndian(std::string_view b, size_t at, int bytes) {
  uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

}  // namespace

std::optional<OggVorbisLength> ReadOggVorbisLength(std::string_view bytes) {
  // The first page holds the identification header alone: packet type 1, "vorbis", a version,
  // the channel count and the sample rate. The granule position of the stream's last page is
  // its count of samples per channel. A granule position is signed: -1 marks a page on which
  // no packet ends, and no other negative one is a length.
  uint32_t rate = 0;
  uint32_t serial = 0;
  uint64_t samples = 0;
  bool any = false;
  size_t at = 0;
  while (at + kPageHeader <= bytes.size() && bytes.substr(at, 4) == "OggS") {
    size_t segments = static_cast<unsigned char>(bytes[at + 26]);
    if (at + kPageHeader + segments > bytes.size()) break;
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += static_cast<unsigned char>(bytes[at + kPageHeader + i]);
    size_t start = at + kPageHeader + segments;
    if (start + body > bytes.size()) break;  // a cut-off file ends with its last whole page
    auto pageSerial = static_cast<uint32_t>(LittleEndian(bytes, at + 14, 4));
    uint64_t granule = LittleEndian(bytes, at + 6, 8);
    if (at == 0) {
      std::string_view id = bytes.substr(start, body);
      if (id.size() < 16 || id.substr(0, 7) != std::string_view("\x01vorbis", 7)) return std::nullopt;
      rate = static_cast<uint32_t>(LittleEndian(id, 12, 4));
      serial = pageSerial;
    } else if (pageSerial == serial && granule <= uint64_t{INT64_MAX}) {
      samples = granule;
      any = true;
    }
    at = start + body;
  }
  if (rate == 0 || !any) return std::nullopt;
  return OggVorbisLength{rate, samples};
}

}  // namespace eng::internal
