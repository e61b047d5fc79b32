/*
 * Connects SDL's pull model to the mixer: open starts the audio subsystem, opens a paused device,
 * gives the mixer the rate obtained, then unpauses. From then on SDL calls callback, which
 * recovers the object from the user data pointer and mixes straight into SDL's buffer. The
 * destructor closes the device before the mixer reference is dropped.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

SdlAudioDevice::SdlAudioDevice(std::shared_ptr<AudioMixer> mixer, uint32_t id, int rate)
    : mixer_(std::move(mixer)), id_(id), rate_(rate) {}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(std::shared_ptr<AudioMixer> mixer,
                                                     int sampleRate, int bufferFrames) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warn("Audio: SDL audio unavailable: {}", SDL_GetError());
        return nullptr;
    }
    // The device object must exist before the callback can run, so the device opens paused.
    auto dev = std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(mixer, 0, sampleRate));
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioMixer::kOutputChannels;
    want.samples = static_cast<Uint16>(bufferFrames);
    want.callback = &SdlAudioDevice::callback;
    want.userdata = dev.get();
    SDL_AudioSpec have{};
    // Only the rate may differ; SDL converts format and channels for us.
    const SDL_AudioDeviceID id =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    // The object still holds id 0 here, so its destructor does nothing and the subsystem has to be
    // released by hand.
    if (id == 0) {
        Log::warn("Audio: cannot open an audio device: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    dev->id_ = id;
    dev->rate_ = have.freq;
    // The mixer learns the real rate while the device is still paused, so the first callback
    // already mixes at it.
    mixer->setSampleRate(have.freq);
    Log::info("Audio: device open at {} Hz, {} frames a buffer", have.freq, have.samples);
    SDL_PauseAudioDevice(id, 0);
    return dev;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (id_ != 0) {
        SDL_CloseAudioDevice(id_);  // waits for the callback to return
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioDevice::callback(void* self, uint8_t* stream, int bytes) {
    auto* dev = static_cast<SdlAudioDevice*>(self);
    // SDL counts bytes, the mixer frames: with stereo floats, 8192 bytes are 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(float) * AudioMixer::kOutputChannels);
    dev->mixer_->mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine
