/*
 * Works out which frame of a clip is due and hands it to a sink. On each update() elapsed() gives
 * the seconds played, the frame rate turns them into an index, and show() acts only when that
 * index changes. base_ holds the time gathered before the current run, so pause() and play()
 * resume in place, while stop() clears it.
 */
#include "engine/audio/ClipPlayer.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void ClipPlayer::setClip(std::shared_ptr<FrameClip> clip) {
    if (clip == clip_) return;
    stop();
    clip_ = std::move(clip);
}

void ClipPlayer::setTarget(FrameSink* sink) {
    sink_ = sink;
    // Only a sink that is also an Object can be watched through its token. Any other must outlive
    // its use here or be replaced with setTarget() first.
    auto* obj = dynamic_cast<Object*>(sink);
    sinkIsObject_ = obj != nullptr;
    sinkLife_ = obj ? obj->lifeToken() : std::weak_ptr<const void>();
}

FrameSink* ClipPlayer::target() const {
    if (sinkIsObject_ && sinkLife_.expired()) return nullptr;
    return sink_;
}

double ClipPlayer::now() const {
    const Time& t = world().time();
    return timeMode_ == ClipTimeMode::Scaled ? t.time : t.unscaledTime;
}

double ClipPlayer::elapsed() const {
    // Paused after 2 s and resumed at loop time 10, the player reads 3 s at time 11.
    return playing_ ? base_ + (now() - runStart_) : base_;
}

double ClipPlayer::time() const {
    if (!clip_) return 0;
    const double e = elapsed();
    return looping_ ? std::fmod(e, clip_->length()) : std::min(e, clip_->length());
}

const Image* ClipPlayer::currentImage() const {
    if (!clip_ || shown_ < 0) return nullptr;
    return &clip_->frame(shown_);
}

void ClipPlayer::prepare() {
    if (!clip_) {
        Log::error("ClipPlayer '{}': no clip to prepare", name());
        errorReceived.raise(*this);
        return;
    }
    if (clip_->decoded()) return;
    if (!clip_->decode()) {
        errorReceived.raise(*this);
        return;
    }
    prepareCompleted.raise(*this);
}

void ClipPlayer::play() {
    if (playing_) return;
    if (!isPrepared()) prepare();
    // prepare() returns nothing and reports failure by event, so the clip is asked again.
    if (!isPrepared()) return;
    // Only a pause keeps the position; after stop() or the natural end, playback starts over.
    if (!paused_) {
        base_ = 0;
        loops_ = 0;
        shown_ = -1;
    }
    paused_ = false;
    playing_ = true;
    runStart_ = now();
    update();
}

void ClipPlayer::pause() {
    if (!playing_) return;
    base_ = elapsed();
    playing_ = false;
    paused_ = true;
}

void ClipPlayer::stop() {
    playing_ = false;
    paused_ = false;
    base_ = 0;
    loops_ = 0;
    shown_ = -1;
}

void ClipPlayer::show(int index) {
    if (index == shown_) return;
    // Set before the frame is fetched, so a frame that fails raises one error instead of one per
    // update.
    shown_ = index;
    // A clip painted on demand may fail a frame mid-play; the sink keeps what it showed.
    const Image& f = clip_->frame(index);
    if (f.empty()) {
        errorReceived.raise(*this);
        return;
    }
    if (FrameSink* s = target()) s->setFrame(f);
}

void ClipPlayer::update() {
    if (!playing_ || !clip_) return;
    world().requestNextFrame();  // its frames come due between the other frames
    const int count = clip_->frameCount();
    const double e = elapsed();
    // A hair of tolerance so a frame due at exactly k / rate is not missed by rounding.
    const int64_t index = static_cast<int64_t>(std::floor(e * clip_->frameRate() + 1e-6));
    if (index < count) {
        show(static_cast<int>(index));
        return;
    }
    if (!looping_) {
        show(count - 1);
        // The state is settled before the event, so a handler may call play() again; base_ leaves
        // time() at the clip's end.
        base_ = clip_->length();
        playing_ = false;
        loopPointReached.raise(*this);
        return;
    }
    // Late updates skip frames: index 23 in a 10-frame clip shows frame 3 with 2 loops done. The
    // event comes once even when several loops passed in between.
    show(static_cast<int>(index % count));
    const int64_t loops = index / count;
    if (loops > loops_) {
        loops_ = loops;
        loopPointReached.raise(*this);
    }
}

void ClipPlayer::onEnable() {
    if (playOnAwake_ && clip_) play();
}

void ClipPlayer::onDisable() {
    stop();
}

}  // namespace engine
