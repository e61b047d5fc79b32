// The device thread mixes while the main thread plays, stops and reads sources: no races
// (ThreadSanitizer), and every frame mixed is counted on the audio clock.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace engine {
namespace {

// The voice's clip is 480 frames, or 10 ms, so it keeps ending and restarting during the run. Its
// samples are all 0.25 and the volumes used lie between 0 and 1, so a value below zero in the
// output can't come from a correct mix.
TEST(MixerThreads, MixingAlongsideMainThreadChanges) {
    AudioMixer mixer(48000);
    auto clip = AudioClip::fromFloat("c", std::vector<float>(480, 0.25f), 1, 48000);
    const int voice = mixer.addVoice(1, "Speaker");
    constexpr int kBlocks = 2000, kFrames = 64;
    std::atomic<bool> bad{false};
    std::thread device([&] {
        std::vector<float> buf(kFrames * 2);
        for (int b = 0; b < kBlocks; ++b) {
            mixer.mix(buf.data(), kFrames);
            for (float v : buf)
                if (v < 0.f || v > 1.f) bad = true;
        }
    });
    double last = 0;
    // Runs until the device thread has mixed its last block, 2000 * 64 = 128000 frames, so the
    // changes overlap the mixing to the end.
    for (int i = 0; mixer.position() < int64_t{kBlocks} * kFrames; ++i) {
        switch (i % 5) {
            case 0:
                // 1 ms ahead is 48 frames, less than one block of 64.
                mixer.play(voice, clip, mixer.dspTime() + 0.001);
                break;
            case 1:
                mixer.playOneShot(voice, clip, 0.5f);
                break;
            case 2:
                mixer.setVolume(voice, (i % 7) / 7.f);
                break;
            case 3:
                mixer.setPaused(voice, i % 2 == 0);
                break;
            default:
                mixer.stop(voice);
                break;
        }
        (void)mixer.status(voice);
        // The device thread advances this clock while it is read here, and it must never step
        // back.
        const double now = mixer.dspTime();
        ASSERT_GE(now, last);
        last = now;
        if (i % 100 == 0) mixer.clearStarts();
    }
    device.join();
    EXPECT_FALSE(bad);
    EXPECT_EQ(mixer.position(), int64_t{kBlocks} * kFrames);
    EXPECT_LE(mixer.starts().size(), AudioMixer::kMaxStartRecords);
}

}  // namespace
}  // namespace engine
