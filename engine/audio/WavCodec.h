#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// RIFF WAVE reading and writing. Reads integer PCM of 8, 16, 24 or 32 bits and IEEE float of 32
// or 64 bits, plain or in the extensible header; writes 16-bit PCM. Every size in the file is
// checked against the bytes present, so a damaged file is rejected instead of read past its end.
class WavCodec {
public:
    struct Pcm {
        int channels = 0;
        int sampleRate = 0;
        std::vector<float> samples;  // interleaved, [-1, 1]
    };

    // Empty on failure, with the reason in `error` when given.
    static std::optional<Pcm> decode(std::span<const uint8_t> bytes, std::string* error = nullptr);
    // 16-bit PCM; samples are clamped to [-1, 1] and rounded.
    static std::vector<uint8_t> encode16(std::span<const float> interleaved, int channels,
                                         int sampleRate);
    // Writes through a temporary file renamed over `path`; false (and a log line) on failure.
    static bool writeFile16(const std::filesystem::path& path, std::span<const float> interleaved,
                            int channels, int sampleRate);

    // Files larger than this are refused before they are read.
    static constexpr uint64_t kMaxFileBytes = 512ull << 20;
};

}  // namespace engine
