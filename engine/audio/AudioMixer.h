#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioStart.h"

namespace engine {

// Our software mixer: voices (one per audio source) each with a main clip and any number of
// overlapping one-shots, mixed into interleaved stereo float at the output rate. The audio clock
// is the count of frames mixed. Every call is thread-safe: the device thread calls mix() while
// the main thread changes voices; both hold one short lock.
class AudioMixer {
public:
    static constexpr int kOutputChannels = 2;
    static constexpr size_t kMaxStartRecords = 4096;

    explicit AudioMixer(int sampleRate = 48000);

    // Set by the device when it opens, before anything is mixed.
    void setSampleRate(int rate);
    int sampleRate() const { return rate_.load(); }
    int64_t position() const { return position_.load(); }
    double dspTime() const { return static_cast<double>(position()) / sampleRate(); }

    // Mixes `frames` stereo frames into out (overwritten, frames * 2 floats) and advances the
    // clock. With out null, only positions and the clock advance (the silent device).
    void mix(float* out, int frames);

    void setMasterVolume(float v);
    float masterVolume() const;

    // ---- voices (ids are > 0)
    int addVoice(int sourceId, std::string name);
    void removeVoice(int voice);
    void setVolume(int voice, float volume);
    void setMute(int voice, bool mute);
    void setLoop(int voice, bool loop);
    // Replaces the main clip's playback; starts at `dspTime` (now when it has passed or is < 0).
    // A null clip only stops what was playing.
    void play(int voice, AudioClipPtr clip, double dspTime = -1);
    void playOneShot(int voice, AudioClipPtr clip, float volumeScale);
    void stop(int voice);  // main clip and one-shots
    void setPaused(int voice, bool paused);
    void setTime(int voice, double seconds);

    struct Status {
        bool playing = false;  // scheduled, playing or with one-shots sounding; not when paused
        bool paused = false;
        double time = 0;  // seconds into the main clip
    };
    Status status(int voice) const;

    std::vector<AudioStart> starts() const;
    void clearStarts();

private:
    struct OneShot {
        AudioClipPtr clip;
        double pos = 0;
        float scale = 1;
    };
    enum class State { Stopped, Scheduled, Playing };
    struct Voice {
        bool used = false;
        int sourceId = 0;
        std::string name;
        float volume = 1;
        bool mute = false;
        bool loop = false;
        bool paused = false;
        State state = State::Stopped;
        int64_t startFrame = 0;
        bool recordAtStart = false;
        AudioClipPtr clip;
        double pos = 0;  // in clip frames
        std::vector<OneShot> oneShots;
    };

    Voice* voice(int id);
    const Voice* voice(int id) const;
    void record(const Voice& v, const AudioClipPtr& clip, int64_t frame, bool oneShot, float scale);
    // Adds n frames of the clip from pos into out (when not null) and advances pos; true when a
    // clip that does not loop has ended.
    bool render(const AudioClip& clip, double& pos, bool loop, float* out, int n, float gain) const;

    mutable std::mutex m_;
    std::atomic<int> rate_;
    std::atomic<int64_t> position_{0};
    float master_ = 1;
    std::vector<Voice> voices_;
    std::deque<AudioStart> starts_;
};

}  // namespace engine
