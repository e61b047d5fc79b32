#include <gtest/gtest.h>

#include "ProbeGame.h"
#include "app/core/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "tests/support/AppWorld.h"

using namespace Tamsel::Quillo14;

namespace {

// The main scene alone (no title, so nothing else plays), with the record of what started.
struct Sound : ::testing::Test {
    AppWorld app;
    GameManager* gm = nullptr;
    SoundManager* sm = nullptr;

    void SetUp() override {
        app.world->registerScene("Title",
                                 [](engine::Scene& s) { s.createRoot("TitleController"); });
        gm = app.start();
        sm = gm->soundManager.get();
        ASSERT_NE(sm, nullptr);
        // One frame lets start-up finish before the record is emptied, so that nothing from it
        // counts in a test.
        app.step();
        app.audio->clearStarts();
    }
    // Returns a copy of the matching starts in the order they were recorded. It does not grow
    // later, so call it again after time has moved.
    std::vector<engine::AudioStart> starts(const std::string& clip) const {
        std::vector<engine::AudioStart> out;
        for (auto& s : app.audio->starts())
            if (s.clip == clip) out.push_back(s);
        return out;
    }
    engine::AudioSource& music() const { return *sm->bgmAudioSource(); }
};

TEST_F(Sound, EveryIdOfTheTablesHasAClip) {
    for (auto& id : SoundManager::MusicIds()) EXPECT_TRUE(sm->GetBgmAudioClip(id)) << id;
    for (auto& id : SoundManager::EffectIds()) EXPECT_TRUE(sm->GetSoundAudioClip(id)) << id;
    EXPECT_FALSE(sm->GetBgmAudioClip("nope"));
    EXPECT_FALSE(sm->GetSoundAudioClip("title"));  // music is not an effect
}

TEST_F(Sound, TheSamePieceIsNotRestartedAnotherReplacesItAfterTheDelay) {
    double t0 = app.audio->dspTime();
    gm->playBGM("title", 0.5f);
    app.advance(1);
    ASSERT_EQ(starts("title").size(), 1u);
    // Asked at t0 with a delay of 0.5 s, so it starts at t0 + 0.5. The tolerance is a little more
    // than one frame of 1/60 s.
    EXPECT_NEAR(starts("title")[0].time, t0 + 0.5, 0.02);
    EXPECT_TRUE(music().loop());
    EXPECT_EQ(music().volume(), SoundManager::normalVolume);

    double playedFor = music().time();
    gm->playBGM("title", 0.5f);
    app.advance(1);
    EXPECT_EQ(starts("title").size(), 1u);
    // The piece had played for about 0.5 s and must now be near 1.5 s. A restart after the same
    // delay would leave it near 0.5 s again.
    EXPECT_GT(music().time(), playedFor + 0.9);  // neither restarted nor delayed

    gm->playBGM("bgm1", 0.5f);
    double t1 = app.audio->dspTime();
    app.advance(1);
    ASSERT_EQ(starts("bgm1").size(), 1u);
    EXPECT_NEAR(starts("bgm1")[0].time, t1 + 0.5, 0.02);
    EXPECT_EQ(music().clip()->name(), "bgm1");
}

TEST_F(Sound, MusicSwitchOffBlocksPlayButNotStop) {
    gm->playBGM("bgm2", 0.5f);
    app.advance(1);
    // Switching off does not stop the piece that is playing; it only makes the next playBGM do
    // nothing, so bgm2 goes on below.
    gm->isMusicOn(false);
    gm->playBGM("title", 0.5f);
    app.advance(1);
    EXPECT_TRUE(starts("title").empty());
    EXPECT_TRUE(music().isPlaying());
    gm->stopBGM();
    EXPECT_FALSE(music().isPlaying());
}

TEST_F(Sound, EffectSwitchIsReadWhenTheDelayedEffectIsAsked) {
    gm->playSEDelay("stamp", 0.15f, 1);
    gm->isSEOn(false);
    app.advance(0.1);
    EXPECT_TRUE(starts("stamp").empty());
    // Now 0.2 s after the request, past its 0.15 s delay. The effect sounds although the switch
    // went off in between, because the switch was read when it was asked for.
    app.advance(0.1);
    EXPECT_EQ(starts("stamp").size(), 1u);
    gm->playSEDelay("stamp", 0.15f, 1);
    gm->playSE("button", 1);
    app.advance(0.3);
    // Still the one from before: the second request was made with the switch off and is dropped.
    EXPECT_EQ(starts("stamp").size(), 1u);
    EXPECT_TRUE(starts("button").empty());
}

TEST_F(Sound, DelayedEffectOutlivesASceneSwitch) {
    registerProbe(*app.world, "GameProbe");
    app.world->loadScene("GameProbe");
    gm->playSEDelay("hanamaru", 0.15f, 1);
    // The game scene goes while the delay is running, so the wait must not depend on anything
    // living in that scene.
    app.world->unloadSceneAsync("GameProbe");
    app.advance(0.3);
    EXPECT_EQ(starts("hanamaru").size(), 1u);
}

TEST_F(Sound, MuteHoldsAcrossAReplacementUntilUnmuted) {
    gm->playBGM("title", 0);
    app.step();
    gm->muteBGM();
    gm->playBGM("bgm1", 0.5f);
    app.advance(1);
    auto s = starts("bgm1");
    ASSERT_EQ(s.size(), 1u);
    // The new piece starts on time but muted: mute belongs to the source and is not reset by a
    // change of clip.
    EXPECT_TRUE(s[0].muted);
    EXPECT_TRUE(music().isPlaying());
    gm->unmuteBGM();
    EXPECT_FALSE(music().mute());
}

TEST_F(Sound, EffectsOverlapOnTheirOwnSourceAtTheLastVolume) {
    gm->playBGM("title", 0);
    gm->playSE("chip_grab", 0.5f);
    gm->playSE("chip_correct", 1);
    app.step();
    auto* se = sm->seAudioSource.get();
    ASSERT_NE(se, nullptr);
    EXPECT_NE(se, &music());
    EXPECT_EQ(se->spatialBlend(), 0.f);
    // The volume is that of the shared effect source, so the later call's 1 replaces the 0.5 of
    // the first.
    EXPECT_EQ(se->volume(), 1.f);
    EXPECT_EQ(starts("chip_grab").size(), 1u);
    EXPECT_EQ(starts("chip_correct").size(), 1u);
    // Played as a one-shot, which lets the second effect sound over the first instead of cutting
    // it off.
    EXPECT_TRUE(starts("chip_grab")[0].oneShot);
}

TEST_F(Sound, UnknownIdsAreSilentWithoutAnError) {
    gm->playBGM("title", 0);
    app.step();
    app.audio->clearStarts();
    engine::LogCapture log;
    gm->playBGM("no-such-piece", 0);
    gm->playSE("no-such-effect", 1);
    app.advance(0.5);
    // An unknown piece still replaces the current one: the title music stops and the source is
    // left without a clip.
    EXPECT_FALSE(music().isPlaying());
    EXPECT_FALSE(music().clip());
    EXPECT_TRUE(app.audio->starts().empty());
    // Leaves out the first letter to match both "Error" and "error".
    for (auto& line : log.lines()) EXPECT_EQ(line.find("rror"), std::string::npos) << line;
}

TEST(SoundTables, ADuplicateIdKeepsTheFirstClip) {
    AppWorld app;
    auto* obj = app.world->createObject("Sounds");
    obj->addComponent<engine::AudioSource>();
    // The content does not matter, as the clips are only compared by identity; a hundred silent
    // samples will do.
    auto a = engine::AudioClip::fromFloat("a", std::vector<float>(100, 0.f), 1, 48000);
    auto b = engine::AudioClip::fromFloat("b", std::vector<float>(100, 0.f), 1, 48000);
    engine::LogCapture log;
    SoundManager* sm = nullptr;
    app.world->build([&] {
        sm = obj->addComponent<SoundManager>();
        // Filled in the same build step that adds the component, so the table is there when the
        // ids are gathered and the double entry is logged.
        sm->sounds = {{"x", a}, {"x", b}};
    });
    EXPECT_EQ(sm->GetSoundAudioClip("x"), a);
    EXPECT_TRUE(log.contains("effect id 'x' occurs twice"));
}

}  // namespace

namespace {

// Nothing is decoded at start: an effect when first played (then kept), a piece of music while
// it is the one playing.
TEST_F(Sound, ClipsAreDecodedWhenFirstPlayedAndMusicOnlyWhileInUse) {
    for (auto& id : SoundManager::EffectIds()) EXPECT_FALSE(sm->decodedSound(id)) << id;
    gm->playSE("button", 1);
    app.step();
    ASSERT_EQ(starts("button").size(), 1u);
    auto button = sm->decodedSound("button");
    ASSERT_TRUE(button);
    EXPECT_GT(button->samples(), 0);
    EXPECT_FALSE(sm->decodedSound("stamp"));
    gm->playSE("button", 1);
    EXPECT_EQ(sm->decodedSound("button"), button);  // decoded once

    gm->playBGM("title", 0.5f);
    app.advance(1);
    std::weak_ptr<const engine::AudioClip> title = music().clip();
    ASSERT_FALSE(title.expired());
    EXPECT_EQ(title.lock()->name(), "title");
    gm->playBGM("bgm1", 0.5f);
    app.advance(1);
    ASSERT_EQ(starts("bgm1").size(), 1u);
    EXPECT_TRUE(title.expired());  // the piece no longer playing is let go
}

}  // namespace
