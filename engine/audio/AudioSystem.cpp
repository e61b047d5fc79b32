/*
 * Creates the mixer, chooses the device that drives it and passes the frame loop's time to that
 * device. If a sound card was asked for and open() yields none, the silent device takes its place,
 * so beginFrame() can use device_ without a test.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

AudioSystem::AudioSystem(AudioOutput output, int sampleRate)
    : mixer_(std::make_shared<AudioMixer>(sampleRate)) {
    if (output == AudioOutput::Device) device_ = SdlAudioDevice::open(mixer_, sampleRate);
    if (!device_) {
        if (output == AudioOutput::Device) Log::warn("Audio: running without sound");
        device_ = std::make_unique<NullAudioDevice>(mixer_);
    }
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::beginFrame(World& world) {
    const Time& t = world.time();
    // The first frame has no earlier reading of its own; it counts its (unscaled) delta.
    const double passed =
        lastRealtime_ < 0 ? t.unscaledDeltaTime : t.realtimeSinceStartup - lastRealtime_;
    // Readings of 2.000 and then 2.016 advance the device by 0.016 s.
    lastRealtime_ = t.realtimeSinceStartup;
    device_->advance(passed);
}

}  // namespace engine
