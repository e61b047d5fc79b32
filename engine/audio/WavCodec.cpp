/*
 * Converts between WAV bytes and interleaved float samples. Decoding walks the chunk list,
 * remembers the format chunk, skips chunks it does not know and returns at the first data chunk,
 * so the format has to come before the data. Each sample goes through readSample, which scales it
 * to [-1, 1]. Encoding builds a fixed 44-byte header followed by 16-bit samples, and writeFile16
 * puts those bytes on disk.
 */
#include "engine/audio/WavCodec.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Assembling the value from single bytes gives little-endian order on any host and needs no
// alignment of the pointer.
uint16_t u16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t u32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void putTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

std::optional<WavCodec::Pcm> fail(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}

// Relies on decode having checked the pair: a float that is not 32 bits wide is read as 64, and
// PCM that matches no case as 32.
float readSample(const uint8_t* p, uint16_t format, int bits) {
    if (format == kFormatFloat) {
        if (bits == 32) {
            uint32_t v = u32(p);
            float f;
            std::memcpy(&f, &v, 4);
            // NaN and infinity become silence, since clamp would let NaN through to the mixer.
            return std::isfinite(f) ? std::clamp(f, -1.f, 1.f) : 0.f;
        }
        uint64_t v = u32(p) | (static_cast<uint64_t>(u32(p + 4)) << 32);
        double d;
        std::memcpy(&d, &v, 8);
        return std::isfinite(d) ? static_cast<float>(std::clamp(d, -1.0, 1.0)) : 0.f;
    }
    switch (bits) {
        case 8:
            // Byte 128 is silence: 0 gives -1, and 255 gives 127 / 128, about 0.992.
            return (static_cast<int>(p[0]) - 128) / 128.f;  // 8-bit WAV is unsigned
        case 16:
            return static_cast<int16_t>(u16(p)) / 32768.f;
        case 24: {
            int32_t v = static_cast<int32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
            // Extends the sign of the 24-bit value: bytes FF FF FF read as 16777215, and
            // subtracting 16777216 leaves -1.
            if (v & 0x800000) v -= 0x1000000;
            return static_cast<float>(v) / 8388608.f;
        }
        default:
            // Divided as a double because a float cannot hold every 32-bit integer; the one
            // rounding happens in the final cast.
            return static_cast<float>(static_cast<int32_t>(u32(p)) / 2147483648.0);
    }
}

}  // namespace

std::optional<WavCodec::Pcm> WavCodec::decode(std::span<const uint8_t> b, std::string* error) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
        std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return fail(error, "not a RIFF WAVE file");

    bool haveFmt = false;
    uint16_t format = 0;
    int channels = 0, bits = 0, blockAlign = 0;
    uint32_t rate = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const uint8_t* h = b.data() + at;
        const uint64_t size = u32(h + 4);
        const size_t body = at + 8;
        // The loop condition keeps body within the buffer, so this subtraction cannot wrap;
        // comparing against what remains also avoids overflow in body + size.
        if (size > b.size() - body) return fail(error, "chunk runs past the end of the file");
        if (std::memcmp(h, "fmt ", 4) == 0) {
            if (size < 16) return fail(error, "format chunk too short");
            const uint8_t* f = b.data() + body;
            format = u16(f);
            channels = u16(f + 2);
            rate = u32(f + 4);
            blockAlign = u16(f + 12);
            bits = u16(f + 14);
            // The extensible form keeps the real format code further in, at offset 24, hence the
            // longer minimum size.
            if (format == kFormatExtensible) {
                if (size < 40) return fail(error, "extensible format chunk too short");
                format = u16(f + 24);  // the first two bytes of the sub-format GUID
            }
            haveFmt = true;
        } else if (std::memcmp(h, "data", 4) == 0) {
            if (!haveFmt) return fail(error, "data chunk before the format chunk");
            if (format != kFormatPcm && format != kFormatFloat)
                return fail(error, "unsupported sample format (not PCM or float)");
            const bool okBits = format == kFormatPcm
                                    ? (bits == 8 || bits == 16 || bits == 24 || bits == 32)
                                    : (bits == 32 || bits == 64);
            if (!okBits) return fail(error, "unsupported bits per sample");
            if (channels < 1 || channels > AudioClip::kMaxChannels)
                return fail(error, "unsupported channel count");
            if (rate < 1 || rate > static_cast<uint32_t>(AudioClip::kMaxSampleRate))
                return fail(error, "unsupported sample rate");
            const int bytesPerSample = bits / 8;
            // For 16-bit stereo this has to be 2 * 2 = 4. The check also guarantees a divisor
            // above zero below and a read step that matches the frame size.
            if (blockAlign != bytesPerSample * channels)
                return fail(error, "inconsistent block size");
            // An incomplete last frame is dropped: 10 data bytes at 4 bytes a frame give 2 frames.
            const size_t frames = size / static_cast<size_t>(blockAlign);
            if (frames == 0) return fail(error, "no audio data");
            Pcm pcm;
            pcm.channels = channels;
            pcm.sampleRate = static_cast<int>(rate);
            pcm.samples.resize(frames * static_cast<size_t>(channels));
            const uint8_t* p = b.data() + body;
            for (size_t i = 0; i < pcm.samples.size(); ++i, p += bytesPerSample)
                pcm.samples[i] = readSample(p, format, bits);
            return pcm;
        }
        // An odd chunk of 5 bytes whose body starts at 20 puts the next header at 26. If the pad
        // byte is absent at the end of the file, the position lands past the end and the loop
        // stops.
        at = body + size + (size & 1);  // chunks are padded to an even size
    }
    return fail(error, haveFmt ? "no data chunk" : "no format chunk");
}

std::vector<uint8_t> WavCodec::encode16(std::span<const float> in, int channels, int sampleRate) {
    const uint32_t dataBytes = static_cast<uint32_t>(in.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own 8 header bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, kFormatPcm);
    put16(out, static_cast<uint16_t>(channels));
    put32(out, static_cast<uint32_t>(sampleRate));
    put32(out, static_cast<uint32_t>(sampleRate * channels * 2));
    put16(out, static_cast<uint16_t>(channels * 2));
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (float s : in) {
        const float c = std::isfinite(s) ? std::clamp(s, -1.f, 1.f) : 0.f;
        // Scaling by 32767 keeps +1 within int16_t, where 32768 would overflow. Read back through
        // readSample, which divides by 32768, a full-scale 1 comes out as about 0.99997.
        put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.f))));
    }
    return out;
}

bool WavCodec::writeFile16(const std::filesystem::path& path, std::span<const float> interleaved,
                           int channels, int sampleRate) {
    const auto bytes = encode16(interleaved, channels, sampleRate);
    auto tmp = path;
    // The temporary file sits beside the target, so the rename stays within one directory and a
    // failed write leaves the existing file untouched.
    tmp += ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
        if (!f) {
            Log::error("WavCodec: cannot write '{}'", tmp.string());
            return false;
        }
    }
    // The stream's scope has ended, so the file is flushed and closed before it is renamed.
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        Log::error("WavCodec: cannot rename '{}': {}", tmp.string(), ec.message());
        // Comes after the log line because remove overwrites ec.
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
