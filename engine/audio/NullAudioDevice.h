#pragma once
#include <cstdint>
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

// The device of headless runs and of machines without sound: it moves the mixer (positions and
// the audio clock) by the time the frame loop reports, and produces no samples.
class NullAudioDevice : public AudioDevice {
public:
    explicit NullAudioDevice(std::shared_ptr<AudioMixer> mixer);
    bool audible() const override { return false; }
    int sampleRate() const override { return mixer_->sampleRate(); }
    void advance(double seconds) override;

private:
    std::shared_ptr<AudioMixer> mixer_;
    double seconds_ = 0;  // total time advanced; frames follow it without drifting
};

}  // namespace engine
