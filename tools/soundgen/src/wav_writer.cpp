/*
 * Turns float samples into a playable mono WAV file in three stages: scaling and clamping to
 * 16-bit integers, laying those out in memory behind a 44-byte RIFF header, and saving the
 * finished image. Multi-byte values are emitted low byte first, whatever the host's byte order.
 * The save goes to a temporary file beside the target and is renamed into place, so a failed write
 * does not touch an existing file at the target path.
 */
#include "wav_writer.hpp"

#include <cmath>
#include <cstdio>
#include <fstream>

namespace soundgen {
namespace {

void put_u32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}

void put_u16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void put_tag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<int16_t> to_pcm16(const std::vector<float>& samples) {
    std::vector<int16_t> pcm;
    pcm.reserve(samples.size());
    for (float s : samples) {
        // Rounding yields a wide integer kept in a double, so both clamps run before the narrowing
        // cast. For example, 1.5 scales to 49150.5, rounds to 49151 and is cut to 32767.
        double v = std::lround(static_cast<double>(s) * 32767.0);
        if (v > 32767.0) v = 32767.0;
        if (v < -32768.0) v = -32768.0;
        pcm.push_back(static_cast<int16_t>(v));
    }
    return pcm;
}

std::vector<uint8_t> encode_wav(const std::vector<int16_t>& pcm, int sample_rate) {
    const uint32_t data_bytes = static_cast<uint32_t>(pcm.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + data_bytes);
    put_tag(out, "RIFF");
    // The RIFF size leaves out the 8 bytes of the tag and the size field itself: 44 - 8 = 36. Five
    // samples give 10 data bytes and a value of 46.
    put_u32(out, 36 + data_bytes);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put_u32(out, 16);                                    // PCM fmt chunk size
    put_u16(out, 1);                                     // PCM
    put_u16(out, 1);                                     // mono
    put_u32(out, static_cast<uint32_t>(sample_rate));
    put_u32(out, static_cast<uint32_t>(sample_rate) * 2);  // byte rate
    put_u16(out, 2);                                     // block align
    put_u16(out, 16);                                    // bits per sample
    put_tag(out, "data");
    put_u32(out, data_bytes);
    // The cast keeps the two's complement bits, so -1 is stored as FF FF.
    for (int16_t s : pcm) put_u16(out, static_cast<uint16_t>(s));
    return out;
}

bool write_wav(const std::string& path, const std::vector<float>& samples) {
    const std::vector<uint8_t> bytes = encode_wav(to_pcm16(samples));
    const std::string tmp = path + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) return false;
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!f) {
            // Closed before removal because some platforms refuse to delete an open file.
            f.close();
            std::remove(tmp.c_str());
            return false;
        }
    }
    // The block above has ended the stream's lifetime, so the temporary file is closed by the time
    // it is renamed.
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace soundgen
