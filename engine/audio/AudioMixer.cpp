/*
 * Mixes voices into stereo and records what started when. Callers change a voice through its id,
 * and mix() later takes it from Scheduled to Playing to Stopped, adding its samples with render().
 * position_ counts mixed frames and only mix() moves it, so starts are placed on the clock the
 * output follows. The helpers voice() and record() take no lock: their caller must hold m_, and a
 * Voice pointer is good only that long, since addVoice() can move the vector.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer(int sampleRate) : rate_(std::max(1, sampleRate)) {}

void AudioMixer::setSampleRate(int rate) {
    // At least 1, because dspTime(), record() and render() divide by it.
    rate_.store(std::max(1, rate));
}

void AudioMixer::setMasterVolume(float v) {
    std::lock_guard lock(m_);
    master_ = std::clamp(v, 0.f, 1.f);
}

float AudioMixer::masterVolume() const {
    std::lock_guard lock(m_);
    return master_;
}

AudioMixer::Voice* AudioMixer::voice(int id) {
    // An id is the slot number plus one, so 0 finds nothing, and neither does the id of a removed
    // voice.
    if (id < 1 || id > static_cast<int>(voices_.size())) return nullptr;
    Voice& v = voices_[static_cast<size_t>(id - 1)];
    return v.used ? &v : nullptr;
}

const AudioMixer::Voice* AudioMixer::voice(int id) const {
    return const_cast<AudioMixer*>(this)->voice(id);
}

int AudioMixer::addVoice(int sourceId, std::string name) {
    std::lock_guard lock(m_);
    // Takes the first free slot: with ids 1 and 3 in use the next is 2. A removed id can thus come
    // back for another voice, so its old holder must forget it.
    size_t slot = 0;
    while (slot < voices_.size() && voices_[slot].used) ++slot;
    if (slot == voices_.size()) voices_.emplace_back();
    voices_[slot] = Voice{};
    voices_[slot].used = true;
    voices_[slot].sourceId = sourceId;
    voices_[slot].name = std::move(name);
    return static_cast<int>(slot) + 1;
}

void AudioMixer::removeVoice(int id) {
    std::lock_guard lock(m_);
    // Resetting the slot also lets go of its clips. The vector does not shrink, so the other ids
    // stay valid.
    if (Voice* v = voice(id)) *v = Voice{};
}

void AudioMixer::setVolume(int id, float volume) {
    std::lock_guard lock(m_);
    if (Voice* v = voice(id)) v->volume = std::clamp(volume, 0.f, 1.f);
}

void AudioMixer::setMute(int id, bool mute) {
    std::lock_guard lock(m_);
    if (Voice* v = voice(id)) v->mute = mute;
}

void AudioMixer::setLoop(int id, bool loop) {
    std::lock_guard lock(m_);
    if (Voice* v = voice(id)) v->loop = loop;
}

void AudioMixer::record(const Voice& v, const AudioClipPtr& clip, int64_t frame, bool oneShot,
                        float scale) {
    if (starts_.size() >= kMaxStartRecords) starts_.pop_front();
    // Frame 96000 at 48000 Hz is entered as 2 s. The level leaves out the master volume, and mute
    // is kept beside it rather than turning it to 0.
    starts_.push_back({static_cast<double>(frame) / rate_.load(), v.sourceId, v.name,
                       clip ? clip->name() : std::string(), oneShot, v.volume * scale, v.mute});
}

void AudioMixer::play(int id, AudioClipPtr clip, double dspTime) {
    std::lock_guard lock(m_);
    Voice* v = voice(id);
    if (!v) return;
    v->clip = std::move(clip);
    v->pos = 0;
    v->recordAtStart = false;
    // Scheduled and Playing therefore imply a clip, which mix() dereferences without a test.
    if (!v->clip) {
        v->state = State::Stopped;
        return;
    }
    const int64_t now = position_.load();
    // At 48000 Hz a dspTime of 1.5 is frame 72000; a time behind the clock is moved up to now
    // below.
    const int64_t at =
        dspTime < 0 ? now : static_cast<int64_t>(std::llround(dspTime * rate_.load()));
    v->startFrame = std::max(now, at);
    v->state = State::Scheduled;
    // Starts due now are recorded at once, later ones when the mixer reaches them.
    if (v->startFrame == now && !v->paused)
        record(*v, v->clip, now, false, 1);
    else
        v->recordAtStart = true;
}

void AudioMixer::playOneShot(int id, AudioClipPtr clip, float volumeScale) {
    std::lock_guard lock(m_);
    Voice* v = voice(id);
    if (!v || !clip) return;
    const float scale = std::max(0.f, volumeScale);
    // Recorded before the push, which moves the clip away and would leave no name to record.
    record(*v, clip, position_.load(), true, scale);
    v->oneShots.push_back({std::move(clip), 0, scale});
}

void AudioMixer::stop(int id) {
    std::lock_guard lock(m_);
    if (Voice* v = voice(id)) {
        v->state = State::Stopped;
        v->pos = 0;
        v->recordAtStart = false;
        v->oneShots.clear();
    }
}

void AudioMixer::setPaused(int id, bool paused) {
    std::lock_guard lock(m_);
    if (Voice* v = voice(id)) v->paused = paused;
}

void AudioMixer::setTime(int id, double seconds) {
    std::lock_guard lock(m_);
    Voice* v = voice(id);
    if (!v || !v->clip) return;
    const double frames = static_cast<double>(v->clip->samples());
    // Held to the last frame: in a clip of 100 frames at 50 Hz, a seek to 5 s lands on frame 99,
    // not 250.
    v->pos = std::clamp(seconds * v->clip->frequency(), 0.0, std::max(0.0, frames - 1));
}

AudioMixer::Status AudioMixer::status(int id) const {
    std::lock_guard lock(m_);
    const Voice* v = voice(id);
    if (!v) return {};
    Status s;
    s.paused = v->paused;
    s.playing = !v->paused && (v->state != State::Stopped || !v->oneShots.empty());
    if (v->state == State::Playing && v->clip) s.time = v->pos / v->clip->frequency();
    return s;
}

std::vector<AudioStart> AudioMixer::starts() const {
    std::lock_guard lock(m_);
    return {starts_.begin(), starts_.end()};
}

void AudioMixer::clearStarts() {
    std::lock_guard lock(m_);
    starts_.clear();
}

// Each output frame moves pos by `step` clip frames, which converts the rate: a 24000 Hz clip in a
// 48000 Hz mix has step 0.5, so every other output frame can fall halfway between two clip frames.
// Samples are added to `out`, so the caller must clear it first.
bool AudioMixer::render(const AudioClip& clip, double& pos, bool loop, float* out, int n,
                        float gain) const {
    const int64_t frames = clip.samples();
    const double end = static_cast<double>(frames);
    const double step = static_cast<double>(clip.frequency()) / rate_.load();
    // A silent voice keeps its place by moving pos over the whole block, so unmuting picks up
    // where the sound would have been.
    if (!out || gain == 0.f) {
        pos += step * n;
        if (pos < end) return false;
        if (!loop) return true;
        pos = std::fmod(pos, end);
        return false;
    }
    const int ch = clip.channels();
    const float* s = clip.data().data();
    for (int i = 0; i < n; ++i) {
        if (pos >= end) {
            if (!loop) return true;
            // fmod keeps the overshoot: pos 100.5 in a 100-frame clip goes on at 0.5, so loops do
            // not drift.
            pos = std::fmod(pos, end);
        }
        const int64_t idx = static_cast<int64_t>(pos);
        const float frac = static_cast<float>(pos - static_cast<double>(idx));
        const float* a = s + idx * ch;
        float l = a[0];
        float r = ch > 1 ? a[1] : l;
        if (frac > 0.f) {
            // Linear interpolation toward the next frame; past the end that is the loop start or
            // silence.
            const int64_t next = idx + 1 < frames ? idx + 1 : (loop ? 0 : -1);
            const float nl = next >= 0 ? s[next * ch] : 0.f;
            const float nr = next >= 0 ? (ch > 1 ? s[next * ch + 1] : nl) : 0.f;
            l += (nl - l) * frac;
            r += (nr - r) * frac;
        }
        out[2 * i] += l * gain;
        out[2 * i + 1] += r * gain;
        pos += step;
    }
    return !loop && pos >= end;
}

void AudioMixer::mix(float* out, int frames) {
    if (frames <= 0) return;
    if (out) std::fill(out, out + static_cast<size_t>(frames) * kOutputChannels, 0.f);
    std::lock_guard lock(m_);
    const int64_t p0 = position_.load();
    const int64_t p1 = p0 + frames;
    for (Voice& v : voices_) {
        // A paused voice is skipped whole: its main clip and one-shots hold their positions while
        // the clock runs on.
        if (!v.used || v.paused) continue;
        const float gain = v.mute ? 0.f : v.volume * master_;
        if (v.state == State::Scheduled && v.startFrame < p1) {
            // A start that came due during a pause begins with this block. Otherwise it falls
            // inside it: with p0 1000, 512 frames and startFrame 1100, off is 100, so writing
            // begins at out + 200 and covers 412 frames.
            const int64_t at = std::max(v.startFrame, p0);
            if (v.recordAtStart) record(v, v.clip, at, false, 1);
            v.recordAtStart = false;
            v.state = State::Playing;
            v.pos = 0;
            const int off = static_cast<int>(at - p0);
            if (render(*v.clip, v.pos, v.loop, out ? out + 2 * off : nullptr, frames - off, gain))
                v.state = State::Stopped;
        } else if (v.state == State::Playing) {
            if (render(*v.clip, v.pos, v.loop, out, frames, gain)) v.state = State::Stopped;
        }
        // render() both mixes a one-shot and tells whether it has ended, so finished ones are
        // dropped in the same pass.
        std::erase_if(v.oneShots, [&](OneShot& o) {
            return render(*o.clip, o.pos, false, out, frames, gain * o.scale);
        });
    }
    // Moved on while m_ is still held, so play() cannot take a block that is already mixed for the
    // present.
    position_.store(p1);
    if (out)
        for (size_t i = 0; i < static_cast<size_t>(frames) * kOutputChannels; ++i)
            out[i] = std::clamp(out[i], -1.f, 1.f);
}

}  // namespace engine
