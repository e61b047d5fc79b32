/*
 * Ties a scene component to one voice of the world's mixer. The voice is taken when something is
 * first played; until then the volume, mute, loop and pause calls only store their values, which
 * mixer() hands over as it binds. From then on they update both the field and the voice. The
 * source shares ownership of the mixer, so it can still give its voice back after the AudioSystem
 * is gone.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <atomic>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Atomic, so sources built on different threads still get distinct ids.
std::atomic<int> g_nextSourceId{1};
}

AudioSource::AudioSource() : id_(g_nextSourceId.fetch_add(1)) {}

AudioSource::~AudioSource() {
    release();
}

AudioMixer* AudioSource::mixer() {
    if (mixer_) return mixer_.get();
    auto* sys = world().system<AudioSystem>();
    if (!sys) {
        // Every play comes back here while no system is found; warned_ keeps that to one line per
        // source.
        if (!warned_) Log::warn("AudioSource '{}': no audio system, nothing plays", name());
        warned_ = true;
        return nullptr;
    }
    mixer_ = sys->sharedMixer();
    voice_ = mixer_->addVoice(id_, name());
    mixer_->setVolume(voice_, volume_);
    mixer_->setMute(voice_, mute_);
    mixer_->setLoop(voice_, loop_);
    mixer_->setPaused(voice_, paused_);
    return mixer_.get();
}

void AudioSource::release() {
    // Runs from onDestroy() and again from the destructor; once mixer_ is reset, the second call
    // does nothing.
    if (mixer_) mixer_->removeVoice(voice_);
    mixer_.reset();
    voice_ = 0;
}

void AudioSource::setLoop(bool on) {
    loop_ = on;
    if (mixer_) mixer_->setLoop(voice_, on);
}

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.f, 1.f);
    if (mixer_) mixer_->setVolume(voice_, volume_);
}

void AudioSource::setMute(bool on) {
    mute_ = on;
    if (mixer_) mixer_->setMute(voice_, on);
}

void AudioSource::play() {
    playScheduled(-1);
}

void AudioSource::playScheduled(double dspTime) {
    auto* m = mixer();
    if (!m) return;
    paused_ = false;
    // Must come before play(), which records a start due now at once only if the voice is not
    // paused.
    m->setPaused(voice_, false);
    m->play(voice_, clip_, dspTime);
}

void AudioSource::playOneShot(AudioClipPtr clip, float volumeScale) {
    if (!clip) {
        Log::warn("AudioSource '{}': playOneShot without a clip", name());
        return;
    }
    if (auto* m = mixer()) m->playOneShot(voice_, std::move(clip), volumeScale);
}

void AudioSource::stop() {
    paused_ = false;
    if (mixer_) {
        mixer_->stop(voice_);
        mixer_->setPaused(voice_, false);
    }
}

void AudioSource::pause() {
    paused_ = true;
    if (mixer_) mixer_->setPaused(voice_, true);
}

void AudioSource::unPause() {
    paused_ = false;
    if (mixer_) mixer_->setPaused(voice_, false);
}

bool AudioSource::isPlaying() const {
    return mixer_ && mixer_->status(voice_).playing;
}

double AudioSource::time() const {
    return mixer_ ? mixer_->status(voice_).time : 0.0;
}

void AudioSource::setTime(double seconds) {
    if (mixer_) mixer_->setTime(voice_, seconds);
}

void AudioSource::onEnable() {
    if (playOnAwake_ && clip_) play();
}

void AudioSource::onDisable() {
    // Clears a pause too, but keeps the voice for the next time the component is enabled.
    stop();
}

void AudioSource::onDestroy() {
    release();
}

}  // namespace engine
