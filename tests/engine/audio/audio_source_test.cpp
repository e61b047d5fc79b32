// Source behaviour on the frame loop: the silent device's clock, scheduling, the start record and
// the component lifecycle.
#include "AudioFixture.h"
#include "engine/core/Log.h"

#include <cstdlib>

namespace engine::test {
namespace {

using AudioSourceTest = AudioFixture;

// The tolerance of 1 / kRate used throughout allows the clock to be off by one sample, about 21
// microseconds.
TEST_F(AudioSourceTest, SilentDeviceClockFollowsVirtualTime) {
    EXPECT_EQ(audio->dspTime(), 0.0);
    EXPECT_FALSE(audio->audible());
    world.advance(1.0f);
    EXPECT_NEAR(audio->dspTime(), 1.0, 1.0 / kRate);
    world.step(0.25f);
    EXPECT_NEAR(audio->dspTime(), 1.25, 1.0 / kRate);
    // Frames longer than the frame loop's clamp still move the audio clock by the real time.
    world.step(2.0f);
    // The full two seconds are added to the 1.25 reached before.
    EXPECT_NEAR(audio->dspTime(), 3.25, 1.0 / kRate);
}

TEST_F(AudioSourceTest, PlaybackEndsWhenTheClockPassesTheClip) {
    // Half of kRate in frames is 0.5 s of sound, so 0.4 s is still inside the clip and 0.6 s is
    // past its end.
    source->setClip(constantClip("half", 0.1f, kRate / 2));
    source->play();
    world.advance(0.4f);
    EXPECT_TRUE(source->isPlaying());
    // The position may lag by a little more than one 1/60 s step.
    EXPECT_NEAR(source->time(), 0.4, 0.02);
    world.advance(0.2f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0);
}

TEST_F(AudioSourceTest, ScheduledPlayStartsAtTheGivenClockTime) {
    // Moving the clock first puts the start at 0.8 rather than 0.5, so a time taken as relative to
    // now would show up as a wrong start.
    world.advance(0.3f);
    const double at = audio->dspTime() + 0.5;
    source->setClip(constantClip("title", 0.1f, kRate * 2));
    source->setLoop(true);
    source->playScheduled(at);
    EXPECT_TRUE(source->isPlaying());  // scheduled counts as playing
    // The clock stands at 0.7 here, still short of 0.8: nothing may be recorded and the position
    // stays at zero.
    world.advance(0.4f);
    EXPECT_TRUE(audio->starts().empty());
    EXPECT_EQ(source->time(), 0.0);
    world.advance(0.2f);
    const auto starts = audio->starts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_NEAR(starts[0].time, at, 1.0 / kRate);
    EXPECT_EQ(starts[0].clip, "title");
    EXPECT_EQ(starts[0].source, "Speaker");
    EXPECT_EQ(starts[0].sourceId, source->id());
    EXPECT_FALSE(starts[0].oneShot);
    // The position counts from the scheduled time itself, not from the step in which the start was
    // noticed.
    EXPECT_NEAR(source->time(), audio->dspTime() - at, 1.0 / kRate);
}

TEST_F(AudioSourceTest, SchedulingAgainReplacesThePendingStart) {
    source->setClip(constantClip("bgm1", 0.1f, kRate));
    source->playScheduled(0.5);
    source->setClip(constantClip("bgm2", 0.1f, kRate));
    source->playScheduled(0.7);
    // Runs past both 0.5 and 0.7, so a first start that survived would appear as a second record.
    world.advance(1.0f);
    const auto starts = audio->starts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].clip, "bgm2");
    EXPECT_NEAR(starts[0].time, 0.7, 1.0 / kRate);
}

TEST_F(AudioSourceTest, StartRecordTellsOneShotsVolumeAndMute) {
    // The one-shot is handed its own clip, so it can play before the source has been given one.
    auto fx = constantClip("chip_grab", 0.1f, 100);
    source->setVolume(0.8f);
    source->setMute(true);
    world.advance(0.5f);
    source->playOneShot(fx, 0.5f);
    source->setClip(constantClip("bgm1", 0.1f, kRate));
    source->play();
    const auto starts = audio->starts();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_TRUE(starts[0].oneShot);
    EXPECT_EQ(starts[0].clip, "chip_grab");
    // The source's 0.8 times the one-shot's 0.5. Muting is recorded as a separate flag and leaves
    // the volume as it was.
    EXPECT_FLOAT_EQ(starts[0].volume, 0.4f);
    EXPECT_TRUE(starts[0].muted);
    EXPECT_NEAR(starts[0].time, 0.5, 1.0 / kRate);
    EXPECT_FALSE(starts[1].oneShot);
    EXPECT_FLOAT_EQ(starts[1].volume, 0.8f);
    audio->clearStarts();
    EXPECT_TRUE(audio->starts().empty());
}

TEST_F(AudioSourceTest, PauseFreezesPositionAndClockKeepsGoing) {
    source->setClip(constantClip("c", 0.1f, kRate * 2));
    source->play();
    world.advance(0.5f);
    source->pause();
    // Read after pausing, so the later comparison can be exact: a paused position does not move at
    // all.
    const double held = source->time();
    EXPECT_FALSE(source->isPlaying());
    world.advance(0.5f);
    EXPECT_EQ(source->time(), held);
    EXPECT_NEAR(audio->dspTime(), 1.0, 1.0 / kRate);
    source->unPause();
    EXPECT_TRUE(source->isPlaying());
    world.advance(0.25f);
    // Playback goes on from the held position; the half second spent paused is not caught up.
    EXPECT_NEAR(source->time(), held + 0.25, 0.02);
}

TEST_F(AudioSourceTest, LifecycleStopsAndReleases) {
    auto clip = constantClip("loop", 0.1f, kRate);
    source->setClip(clip);
    source->setLoop(true);
    source->play();
    world.step();
    source->gameObject().setActive(false);  // disabling stops, as usual
    EXPECT_FALSE(source->isPlaying());
    // Drops the record of the first play, so the single start counted below is the one made by
    // enabling.
    audio->clearStarts();
    source->gameObject().setActive(true);  // playOnAwake plays the clip again
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(audio->starts().size(), 1u);

    world.destroy(&source->gameObject());
    world.step();
    // 32 stereo frames need 64 floats. The clip loops and is still held by this test, so silence
    // here shows that destroying the object ended its playback.
    std::vector<float> buf(64);
    audio->mixer().mix(buf.data(), 32);
    for (float v : buf) EXPECT_EQ(v, 0.f);
}

TEST(AudioOutputFallback, AnUnopenableDeviceFallsBackToTheSilentOne) {
    // A driver that does not exist makes SDL audio fail the same way a machine without sound does.
    ::setenv("SDL_AUDIODRIVER", "q14-no-such-driver", 1);
    // Has to exist before the system is added, because the fallback message is logged while that
    // happens.
    LogCapture log;
    World world;
    auto* audio = world.addSystem<AudioSystem>(AudioOutput::Device, kRate);
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(audio->audible());
    EXPECT_TRUE(log.contains("running without sound"));
    // The fallback must still drive the clock, or scheduled starts would never come due on a
    // machine without sound.
    world.advance(0.5f);
    EXPECT_NEAR(audio->dspTime(), 0.5, 1.0 / kRate);
}

// Without an audio system in the world the setters still store their values, while both kinds of
// play do nothing except log.
TEST(AudioSourceNoSystem, KeepsSettingsPlaysNothingAndLogs) {
    LogCapture log;
    World world;
    auto* src = world.createObject("Lonely")->addComponent<AudioSource>();
    src->setClip(constantClip("c", 0.1f, 100));
    src->setVolume(0.3f);
    src->play();
    src->playOneShot(src->clip());
    world.step();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->volume(), 0.3f);
    EXPECT_TRUE(log.contains("no audio system"));
}

}  // namespace
}  // namespace engine::test
