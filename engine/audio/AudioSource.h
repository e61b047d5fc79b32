#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

// A component that plays clips through the world's AudioSystem: one main clip (play, scheduled
// play, loop, pause, stop) and any number of overlapping one-shots. Volume and mute apply at mix
// time to everything the source is sounding, one-shots included; a muted source keeps playing
// silently. Changing the clip does not touch what is playing: the new clip sounds from the next
// play(). Disabling the component stops it; with playOnAwake (the default) enabling it plays its
// clip. Without an AudioSystem in the world the source keeps its settings and plays nothing.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    // Unique per source in the process; AudioStart::sourceId refers to it.
    int id() const { return id_; }

    const AudioClipPtr& clip() const { return clip_; }
    void setClip(AudioClipPtr clip) { clip_ = std::move(clip); }
    bool loop() const { return loop_; }
    void setLoop(bool on);
    float volume() const { return volume_; }
    void setVolume(float v);  // clamped to [0, 1]
    bool mute() const { return mute_; }
    void setMute(bool on);
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }
    // The mixer is two-dimensional; the value is kept for callers that set it.
    float spatialBlend() const { return spatialBlend_; }
    void setSpatialBlend(float v) { spatialBlend_ = v; }

    // Starts the clip from its beginning now, replacing what the main clip was doing.
    void play();
    // Starts the clip at `dspTime` on the audio clock (at once if that has passed).
    void playScheduled(double dspTime);
    // Fires `clip` once, overlapping whatever sounds; its level is volume() * volumeScale.
    void playOneShot(AudioClipPtr clip, float volumeScale = 1);
    // Stops the main clip and every one-shot.
    void stop();
    void pause();
    void unPause();

    // Scheduled, playing or sounding one-shots; false while paused.
    bool isPlaying() const;
    // Seconds into the main clip.
    double time() const;
    void setTime(double seconds);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    // Binds to the world's mixer when something is first played.
    AudioMixer* mixer();
    void release();

    int id_;
    AudioClipPtr clip_;
    bool loop_ = false;
    float volume_ = 1;
    bool mute_ = false;
    bool playOnAwake_ = true;
    float spatialBlend_ = 0;
    bool paused_ = false;

    std::shared_ptr<AudioMixer> mixer_;
    int voice_ = 0;
    bool warned_ = false;
};

}  // namespace engine
