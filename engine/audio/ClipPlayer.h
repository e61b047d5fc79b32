#pragma once
#include <cstdint>
#include <memory>

#include "engine/audio/FrameClip.h"
#include "engine/audio/FrameSink.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

// Which of the frame loop's times moves a ClipPlayer.
enum class ClipTimeMode { Scaled, Unscaled };

// Plays a FrameClip into a FrameSink on the frame loop's time: frame i shows from i / frameRate
// seconds after play(). prepare() decodes the clip ahead (a clip painted on demand: its first
// frame; the others are painted as they come due); play() without it prepares first. At
// the end a looping player wraps, one that does not stops on the last frame; both raise
// loopPointReached. stop() rewinds and leaves the sink showing what it had. Disabling the
// component stops it; with playOnAwake (the default) enabling it plays.
class ClipPlayer : public Component {
public:
    void setClip(std::shared_ptr<FrameClip> clip);  // stops a clip that is playing
    const std::shared_ptr<FrameClip>& clip() const { return clip_; }
    void setTarget(FrameSink* sink);
    FrameSink* target() const;  // null once a sink that is an Object is destroyed

    bool isLooping() const { return looping_; }
    void setLooping(bool on) { looping_ = on; }
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }
    ClipTimeMode timeMode() const { return timeMode_; }
    void setTimeMode(ClipTimeMode m) { timeMode_ = m; }

    void prepare();
    bool isPrepared() const { return clip_ && clip_->decoded(); }
    void play();
    void pause();
    void stop();
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }

    // The index of the frame shown, -1 when none since play() or stop().
    int frame() const { return shown_; }
    // Seconds into the clip.
    double time() const;
    // The frame shown, null when none.
    const Image* currentImage() const;

    Event<ClipPlayer&> prepareCompleted;
    Event<ClipPlayer&> loopPointReached;
    Event<ClipPlayer&> errorReceived;

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    double now() const;
    double elapsed() const;  // since the start of the clip, loops not folded
    void show(int index);

    std::shared_ptr<FrameClip> clip_;
    FrameSink* sink_ = nullptr;
    std::weak_ptr<const void> sinkLife_;
    bool sinkIsObject_ = false;
    bool looping_ = false;
    bool playOnAwake_ = true;
    ClipTimeMode timeMode_ = ClipTimeMode::Scaled;

    bool playing_ = false;
    bool paused_ = false;
    double base_ = 0;      // elapsed before the current run
    double runStart_ = 0;  // frame-loop time when the current run began
    int64_t loops_ = 0;    // completed loops reported
    int shown_ = -1;
};

}  // namespace engine
