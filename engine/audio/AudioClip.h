#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Decoded PCM: interleaved float samples in [-1, 1], a sample rate and a channel count. Clips are
// immutable once made and shared by every source that plays them (also with the audio thread).
// Factories return null and write one log line on bad input; nothing throws.
class AudioClip {
public:
    static constexpr int kMaxChannels = 8;
    static constexpr int kMaxSampleRate = 384000;

    // `interleaved` holds frames * channels samples.
    static AudioClipPtr fromFloat(std::string name, std::vector<float> interleaved, int channels,
                                  int sampleRate);
    static AudioClipPtr fromInt16(std::string name, std::span<const int16_t> interleaved,
                                  int channels, int sampleRate);
    // A WAV file (PCM 8/16/24/32-bit or float); the clip is named after the file's stem.
    static AudioClipPtr loadWav(const std::filesystem::path& path);
    static AudioClipPtr fromWavBytes(std::string name, std::span<const uint8_t> bytes);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return sampleRate_; }
    // Frames (samples per channel).
    int64_t samples() const { return frames_; }
    double length() const { return static_cast<double>(frames_) / sampleRate_; }
    std::span<const float> data() const { return data_; }
    float sample(int64_t frame, int channel) const {
        return data_[static_cast<size_t>(frame * channels_ + channel)];
    }

    // Use the factories; public only for make_shared.
    AudioClip(std::string name, std::vector<float> data, int channels, int sampleRate);

private:
    std::string name_;
    std::vector<float> data_;
    int channels_ = 1;
    int sampleRate_ = 44100;
    int64_t frames_ = 0;
};

}  // namespace engine
