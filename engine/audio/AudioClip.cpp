/*
 * Turns float samples, 16-bit samples or WAV data into shared, read-only clips. The other
 * factories all end in fromFloat(), where the shape is checked, so a clip that comes back has at
 * least one whole frame, 1 to kMaxChannels channels and a positive sample rate. The mixer relies
 * on this when it divides by the rate and wraps a loop by the length.
 */
#include "engine/audio/AudioClip.h"

#include <fstream>
#include <system_error>

#include "engine/audio/WavCodec.h"
#include "engine/core/Log.h"

namespace engine {

// `channels` must not be zero, as it divides here. data_ is declared before frames_, so its size
// is read after the move has filled it.
AudioClip::AudioClip(std::string name, std::vector<float> data, int channels, int sampleRate)
    : name_(std::move(name)),
      data_(std::move(data)),
      channels_(channels),
      sampleRate_(sampleRate),
      frames_(static_cast<int64_t>(data_.size()) / channels) {}

AudioClipPtr AudioClip::fromFloat(std::string name, std::vector<float> interleaved, int channels,
                                  int sampleRate) {
    // The channel range is tested before the modulo, so zero never divides. Seven samples for two
    // channels are refused; six make three frames.
    if (channels < 1 || channels > kMaxChannels || sampleRate < 1 || sampleRate > kMaxSampleRate ||
        interleaved.empty() || interleaved.size() % static_cast<size_t>(channels) != 0) {
        Log::error("AudioClip: bad PCM for '{}' ({} samples, {} channels, {} Hz)", name,
                   interleaved.size(), channels, sampleRate);
        return nullptr;
    }
    return std::make_shared<const AudioClip>(std::move(name), std::move(interleaved), channels,
                                             sampleRate);
}

AudioClipPtr AudioClip::fromInt16(std::string name, std::span<const int16_t> interleaved,
                                  int channels, int sampleRate) {
    std::vector<float> f(interleaved.size());
    // -32768 becomes exactly -1, and 32767 lands just below 1.
    for (size_t i = 0; i < f.size(); ++i) f[i] = interleaved[i] / 32768.f;
    return fromFloat(std::move(name), std::move(f), channels, sampleRate);
}

AudioClipPtr AudioClip::fromWavBytes(std::string name, std::span<const uint8_t> bytes) {
    std::string why;
    auto pcm = WavCodec::decode(bytes, &why);
    if (!pcm) {
        Log::error("AudioClip: cannot read '{}': {}", name, why);
        return nullptr;
    }
    return fromFloat(std::move(name), std::move(pcm->samples), pcm->channels, pcm->sampleRate);
}

AudioClipPtr AudioClip::loadWav(const std::filesystem::path& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        Log::error("AudioClip: cannot open '{}': {}", path.string(), ec.message());
        return nullptr;
    }
    // Tested before the buffer is allocated, so an oversized file costs no memory.
    if (size > WavCodec::kMaxFileBytes) {
        Log::error("AudioClip: '{}' is too large ({} bytes)", path.string(), size);
        return nullptr;
    }
    std::vector<uint8_t> bytes(size);
    std::ifstream f(path, std::ios::binary);
    f.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    // Catches a file that did not open as well as one shorter than its reported size; both leave
    // the stream failed.
    if (!f) {
        Log::error("AudioClip: cannot read '{}'", path.string());
        return nullptr;
    }
    std::string why;
    auto pcm = WavCodec::decode(bytes, &why);
    if (!pcm) {
        Log::error("AudioClip: cannot read '{}': {}", path.string(), why);
        return nullptr;
    }
    return fromFloat(path.stem().string(), std::move(pcm->samples), pcm->channels, pcm->sampleRate);
}

}  // namespace engine
