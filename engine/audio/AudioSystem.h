#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioStart.h"
#include "engine/core/System.h"

namespace engine {

enum class AudioOutput {
    Device,  // the sound card, falling back to the silent device when it cannot be opened
    Null,    // silent; the audio clock follows the frame loop's time (headless, tests)
};

// Owns the mixer and its output device. With the silent device the audio clock advances in
// beginFrame by the real time the frame loop read from its clock (virtual in tests and --fast),
// so what is scheduled on the clock starts on time even when nothing is heard.
class AudioSystem : public System {
public:
    explicit AudioSystem(AudioOutput output = AudioOutput::Device, int sampleRate = 48000);
    ~AudioSystem() override;

    AudioMixer& mixer() { return *mixer_; }
    const std::shared_ptr<AudioMixer>& sharedMixer() const { return mixer_; }
    double dspTime() const { return mixer_->dspTime(); }
    int sampleRate() const { return mixer_->sampleRate(); }
    bool audible() const { return device_->audible(); }

    void setMasterVolume(float v) { mixer_->setMasterVolume(v); }
    float masterVolume() const { return mixer_->masterVolume(); }

    // What started when on the audio clock (the most recent AudioMixer::kMaxStartRecords).
    std::vector<AudioStart> starts() const { return mixer_->starts(); }
    void clearStarts() { mixer_->clearStarts(); }

    void beginFrame(World& world) override;

private:
    std::shared_ptr<AudioMixer> mixer_;
    std::unique_ptr<AudioDevice> device_;
    double lastRealtime_ = -1;
};

}  // namespace engine
