#pragma once
#include <cstdint>
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

// The sound card through SDL: SDL's audio thread pulls stereo float frames from the mixer.
class SdlAudioDevice : public AudioDevice {
public:
    // Null (and a log line) when SDL audio cannot be opened.
    static std::unique_ptr<SdlAudioDevice> open(std::shared_ptr<AudioMixer> mixer,
                                                int sampleRate = 48000, int bufferFrames = 1024);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool audible() const override { return true; }
    int sampleRate() const override { return rate_; }

private:
    SdlAudioDevice(std::shared_ptr<AudioMixer> mixer, uint32_t id, int rate);
    static void callback(void* self, uint8_t* stream, int bytes);

    std::shared_ptr<AudioMixer> mixer_;
    uint32_t id_ = 0;
    int rate_ = 0;
};

}  // namespace engine
