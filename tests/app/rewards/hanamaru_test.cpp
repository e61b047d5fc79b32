// The well-done mark: its clip, the 0.2 s reveal on the virtual clock, and stopping.
#include <set>

#include "RewardFixture.h"
#include "app/ui/Hanamaru.h"
#include "app/ui/RewardArt.h"
#include "app/ui/RewardBuilder.h"
#include "engine/audio/ClipPlayer.h"
#include "engine/audio/FrameClip.h"
#include "engine/ui/RawImage.h"

using Tamsel::Quillo14::Hanamaru;
using Tamsel::Quillo14::RewardArt;
using Tamsel::Quillo14::RewardBuilder;

namespace {

// Painted once for the whole program, as in the app while a game scene holds it.
std::shared_ptr<engine::FrameClip> sharedClip() {
    static auto keep = RewardArt::HanamaruClip();
    return keep;
}

bool markRed(engine::Rgba8 c) {
    return c.a > 200 && c.r > 180 && c.g < 90 && c.b < 100;
}

int redPixels(const engine::Image& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += markRed(img.pixel(x, y));
    return n;
}

struct HanamaruTest : RewardTest {
    Hanamaru* mark = nullptr;
    void SetUp() override {
        sharedClip();
        RewardTest::SetUp();
        mark = RewardBuilder::BuildHanamaru(*canvas);
    }
};

}  // namespace

TEST(HanamaruArt, ThePenDrawsTheMarkThenTheFlareBursts) {
    auto clip = sharedClip();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip, RewardArt::HanamaruClip());  // one clip for every scene holding it
    EXPECT_EQ(clip->frameCount(), RewardArt::kMarkFrames);
    EXPECT_DOUBLE_EQ(clip->frameRate(), RewardArt::kMarkFrameRate);
    ASSERT_TRUE(clip->decode());

    // The stroke grows frame by frame until the pen lifts at 1.2 s, then stays whole.
    int previous = -1;
    for (int i = 0; i < clip->frameCount(); ++i) {
        const engine::Image& f = clip->frame(i);
        ASSERT_EQ(f.width(), RewardArt::kMarkSize);
        ASSERT_EQ(f.height(), RewardArt::kMarkSize);
        int red = redPixels(f);
        if (i <= 28) {
            EXPECT_GT(red, previous) << "frame " << i;
        } else {
            EXPECT_GT(red, previous * 0.9) << "frame " << i;  // the flare covers a little
        }
        previous = std::max(previous, red);
    }
    EXPECT_FLOAT_EQ(RewardArt::HanamaruStrokeProgress(0), 0.f);
    EXPECT_FLOAT_EQ(RewardArt::HanamaruStrokeProgress(29), 1.f);
    EXPECT_LT(RewardArt::HanamaruStrokeProgress(28), 1.f);
    // Frames painted on their own match the clip's incremental painting.
    EXPECT_EQ(RewardArt::HanamaruFrame(17), clip->frame(17));
    EXPECT_EQ(RewardArt::HanamaruFrame(41), clip->frame(41));
    // The corners stay transparent: the mark sits on whatever the game shows.
    EXPECT_EQ(clip->frame(41).pixel(2, 2).a, 0);
}

TEST(StampArt, FourDistinctPictures) {
    std::set<std::vector<uint8_t>> seen;
    for (bool great : {false, true})
        for (bool japanese : {false, true}) {
            engine::Image img = RewardArt::StampPicture(great, japanese);
            ASSERT_EQ(img.width(), RewardArt::kStampSize);
            ASSERT_EQ(img.height(), RewardArt::kStampSize);
            EXPECT_EQ(img.pixel(256, 256).a, 255);
            EXPECT_EQ(img.pixel(3, 3).a, 0);
            EXPECT_GT(redPixels(img), 20000);
            seen.insert(std::vector<uint8_t>(img.data(), img.data() + img.byteSize()));
        }
    EXPECT_EQ(seen.size(), 4u);  // the wording and the variant each show
}

TEST_F(HanamaruTest, PrepareMakesTheClipReady) {
    auto* player = mark->videoPlayer.get();
    ASSERT_TRUE(player);
    mark->Prepare();
    EXPECT_TRUE(player->isPrepared());
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(mark->hanamaruRawImage->enabled());
}

TEST_F(HanamaruTest, RevealedPointTwoSecondsAfterTheClipStarts) {
    mark->Prepare();
    auto* player = mark->videoPlayer.get();
    auto* image = mark->hanamaruRawImage.get();
    mark->PlayEffect();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FALSE(image->enabled());
    for (int i = 0; i < 11; ++i) world.step(1.f / 60.f);  // 0.183 s
    EXPECT_FALSE(image->enabled());
    EXPECT_TRUE(player->isPlaying());
    EXPECT_GE(player->frame(), 4);  // already running behind the hidden image
    EXPECT_EQ(redPixels(screen()), 0);
    world.step(1.f / 60.f);
    world.step(1.f / 60.f);  // 0.217 s
    EXPECT_TRUE(image->enabled());

    run(1.0);
    engine::Image drawing = screen();
    save(drawing, "hanamaru_mid.png");
    EXPECT_GT(redPixels(drawing), 10000);

    // The clip ends on its last frame and the mark stays.
    run(1.0);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->frame(), RewardArt::kMarkFrames - 1);
    mark->Stop();
    EXPECT_TRUE(image->enabled());
    EXPECT_GT(redPixels(screen()), 10000);
}

TEST_F(HanamaruTest, StopDuringTheRevealLeavesTheImageToTheRoutine) {
    mark->PlayEffect();
    run(0.1);
    mark->Stop();
    EXPECT_FALSE(mark->videoPlayer->isPlaying());
    run(0.2);
    EXPECT_TRUE(mark->hanamaruRawImage->enabled());
}

TEST_F(HanamaruTest, TheRevealEndsWithTheScene) {
    mark->PlayEffect();
    run(0.1);
    world.destroy(&mark->gameObject());
    run(0.5);  // the routine is cut off: nothing resumes on a destroyed mark
    EXPECT_EQ(world.find("Canvas/Hanamaru"), nullptr);
}
