// What the mixer writes: levels, sample-accurate starts, one-shot overlap, the source's volume at
// mix time, mute, pause, stop, looping and rate conversion. Tests mix into a buffer directly.
#include "AudioFixture.h"

namespace engine::test {
namespace {

using MixingTest = AudioFixture;

TEST_F(MixingTest, ScheduledStartIsSampleAccurate) {
    source->setClip(constantClip("c", 0.5f, 1000));
    source->playScheduled(100.0 / kRate);
    std::vector<float> buf(512);
    audio->mixer().mix(buf.data(), 256);
    EXPECT_EQ(buf[2 * 99], 0.f);
    EXPECT_EQ(buf[2 * 99 + 1], 0.f);
    EXPECT_EQ(buf[2 * 100], 0.5f);
    EXPECT_EQ(buf[2 * 100 + 1], 0.5f);  // mono feeds both channels
    EXPECT_EQ(buf[2 * 255], 0.5f);
    EXPECT_NEAR(source->time(), 156.0 / kRate, 1e-9);
}

TEST_F(MixingTest, OneShotsOverlapAndTheSourceVolumeAtMixTimeAppliesToAll) {
    source->playOneShot(constantClip("a", 0.2f, 4000), 1.0f);
    source->playOneShot(constantClip("b", 0.3f, 4000), 0.5f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(mixLeft(64).back(), 0.2f + 0.15f);
    // The level set after the effects were fired rules them all (the last playSE's volume).
    source->setVolume(0.5f);
    EXPECT_FLOAT_EQ(mixLeft(64).back(), 0.5f * (0.2f + 0.15f));
    // A third effect joins the two still sounding.
    source->playOneShot(constantClip("c", 0.1f, 4000), 1.0f);
    EXPECT_FLOAT_EQ(mixLeft(64).back(), 0.5f * (0.2f + 0.15f + 0.1f));
    // Each ends on its own.
    source->playOneShot(constantClip("short", 0.4f, 10), 1.0f);
    const auto left = mixLeft(64);
    EXPECT_FLOAT_EQ(left[5], 0.5f * 0.85f);
    EXPECT_FLOAT_EQ(left[20], 0.5f * 0.45f);
}

TEST_F(MixingTest, MuteKeepsPlayingSilently) {
    const int n = 4800;
    source->setClip(rampClip("ramp", n));
    source->play();
    mixLeft(100);
    source->setMute(true);
    for (float v : mixLeft(500)) ASSERT_EQ(v, 0.f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 600.0 / kRate, 1e-9);
    source->setMute(false);
    EXPECT_FLOAT_EQ(mixLeft(1)[0], 600.f / n);  // it went on while muted
}

TEST_F(MixingTest, PauseHoldsThePositionAndUnpauseResumesThere) {
    const int n = 4800;
    source->setClip(rampClip("ramp", n));
    source->playOneShot(constantClip("fx", 0.25f, 4000));
    source->play();
    mixLeft(200);
    source->pause();
    for (float v : mixLeft(300)) ASSERT_EQ(v, 0.f);  // one-shots pause with it
    source->unPause();
    EXPECT_FLOAT_EQ(mixLeft(1)[0], 200.f / n + 0.25f);
}

TEST_F(MixingTest, StopSilencesClipAndOneShots) {
    source->setClip(constantClip("music", 0.3f, 4800));
    source->setLoop(true);
    source->play();
    source->playOneShot(constantClip("fx", 0.2f, 4800));
    mixLeft(100);
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0);
    for (float v : mixLeft(100)) ASSERT_EQ(v, 0.f);
    // Playing again starts from the beginning, without the stopped one-shot.
    source->play();
    EXPECT_FLOAT_EQ(mixLeft(1)[0], 0.3f);
}

TEST_F(MixingTest, LoopWrapsAndAClipThatDoesNotLoopEnds) {
    struct Case {
        bool loop;
        bool playingAfter;
        float levelAt;  // level of the frame 150 (clip of 100 frames)
    };
    for (const Case& c : {Case{true, true, 50.f / 100}, Case{false, false, 0.f}}) {
        SCOPED_TRACE(c.loop);
        source->setClip(rampClip("ramp", 100));
        source->setLoop(c.loop);
        source->play();
        const auto left = mixLeft(160);
        EXPECT_FLOAT_EQ(left[99], 99.f / 100);
        EXPECT_FLOAT_EQ(left[150], c.levelAt);
        EXPECT_EQ(source->isPlaying(), c.playingAfter);
        source->stop();
    }
}

TEST_F(MixingTest, PlayRestartsAndANewClipWaitsForPlay) {
    source->setClip(constantClip("old", 0.2f, 4800));
    source->play();
    mixLeft(100);
    source->setClip(constantClip("new", 0.4f, 4800));
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(mixLeft(1)[0], 0.2f);  // the old clip keeps sounding
    source->play();
    EXPECT_FLOAT_EQ(mixLeft(1)[0], 0.4f);
    EXPECT_NEAR(source->time(), 1.0 / kRate, 1e-9);
    // A play without a clip only stops the source.
    source->setClip(nullptr);
    source->play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(mixLeft(1)[0], 0.f);
}

TEST_F(MixingTest, ClipsAtAnotherRateAreConverted) {
    // 100 frames at half the output rate last 200 output frames, interpolated between samples.
    source->setClip(rampClip("slow", 100, kRate / 2));
    source->play();
    const auto left = mixLeft(210);
    EXPECT_FLOAT_EQ(left[20], 10.f / 100);
    EXPECT_FLOAT_EQ(left[21], 10.5f / 100);
    EXPECT_FLOAT_EQ(left[199], 0.99f * 0.5f);  // the last sample fades toward silence
    EXPECT_EQ(left[205], 0.f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(MixingTest, StereoChannelsAndMasterVolumeAndClipping) {
    auto stereo = AudioClip::fromFloat("lr", {0.1f, -0.2f, 0.1f, -0.2f}, 2, kRate);
    source->playOneShot(stereo);
    std::vector<float> buf(4);
    audio->setMasterVolume(0.5f);
    audio->mixer().mix(buf.data(), 2);
    EXPECT_FLOAT_EQ(buf[0], 0.05f);
    EXPECT_FLOAT_EQ(buf[1], -0.1f);
    audio->setMasterVolume(1.f);
    auto* other = world.createObject("Other")->addComponent<AudioSource>();
    source->playOneShot(constantClip("loud", 0.8f, 10));
    other->playOneShot(constantClip("loud", 0.8f, 10));
    audio->mixer().mix(buf.data(), 2);
    EXPECT_EQ(buf[0], 1.f);  // clamped, not wrapped
}

}  // namespace
}  // namespace engine::test
