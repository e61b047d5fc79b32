// The clip player on the virtual clock: when each frame shows, the end and loop events, preparing
// ahead, pause and stop, sinks that go away, and clips read from PNG files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/image/PngCodec.h"

#include <unistd.h>
#include "tests/support/TempDir.h"

namespace engine {
namespace {

// A 2 x 1 frame whose red channel is its index.
Image numbered(int i) {
    return Image(2, 1, Rgba8{static_cast<uint8_t>(i), 0, 0, 255});
}

// One delivery to the sink: the frame index read back from the red channel, and the world time at
// which it came.
struct Shown {
    int index;
    double time;
};

// Keeps the index and time instead of the image, which is only lent for the call. The world is
// held by reference and must outlive the sink.
class RecordingSink : public FrameSink {
public:
    explicit RecordingSink(World& w) : world_(w) {}
    void setFrame(const Image& f) override {
        shown.push_back({f.pixel(0, 0).r, world_.time().time});
    }
    std::vector<Shown> shown;

private:
    World& world_;
};

// A sink that is a component, so it can be destroyed under the player.
class SinkComponent : public Component, public FrameSink {
public:
    // Counting is enough here: the test compares the number of writes before the sink is
    // destroyed.
    void setFrame(const Image&) override { ++frames; }
    int frames = 0;
};

// Gives each test a player wired to a recording sink and a counter of end events. Play on awake is
// off, so nothing is shown until a test asks for it.
class ClipPlayerTest : public ::testing::Test {
protected:
    ClipPlayerTest() : sink(world) {
        player = world.createObject("Hanamaru")->addComponent<ClipPlayer>();
        player->setPlayOnAwake(false);
        player->setTarget(&sink);
        player->loopPointReached.add([this](ClipPlayer&) { ++ends; });
    }
    // Counts the painter's calls in addition to numbering the frames, which lets a test tell a
    // frame that was kept from one painted again. The painter captures the fixture, so the clip
    // must not paint after the fixture is gone.
    std::shared_ptr<FrameClip> countedClip(int frames, double fps) {
        return FrameClip::fromPainter("mark", frames, fps, [this](int i) {
            ++painted;
            return numbered(i);
        });
    }

    World world;
    RecordingSink sink;
    ClipPlayer* player = nullptr;
    int ends = 0;
    int painted = 0;
};

TEST_F(ClipPlayerTest, FramesShowOnTimeAndTheEndIsReported) {
    player->setClip(countedClip(5, 10));
    // Starting at a time other than zero shows that due times are measured from play and not from
    // the start of the world.
    world.advance(0.5f);
    const double t0 = world.time().time;
    player->play();
    world.advance(1.0f);
    ASSERT_EQ(sink.shown.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sink.shown[static_cast<size_t>(i)].index, i);
        // Each frame appears on the first frame-loop step at or after its due time.
        const double due = t0 + i / 10.0;
        EXPECT_GE(sink.shown[static_cast<size_t>(i)].time, due - 1e-6);
        // The loop steps in 1/60 s, so a frame may come up to one step late; the 1e-6 absorbs
        // rounding.
        EXPECT_LT(sink.shown[static_cast<size_t>(i)].time, due + 1.0 / 60 + 1e-6);
    }
    // The clip lasts 0.5 s but the world ran for 1 s, so the end must be reported once and not on
    // every later step.
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->frame(), 4);  // holds the last frame
    EXPECT_DOUBLE_EQ(player->time(), 0.5);
}

TEST_F(ClipPlayerTest, LoopingWrapsAndReportsEveryLoop) {
    player->setClip(countedClip(3, 10));
    player->setLooping(true);
    player->play();
    world.advance(0.95f);  // three loops of 0.3 s, then into the fourth
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(ends, 3);
    // Frames fall due at 0, 0.1 and so on up to 0.9, which makes ten within 0.95 s.
    ASSERT_EQ(sink.shown.size(), 10u);
    for (size_t i = 0; i < sink.shown.size(); ++i)
        EXPECT_EQ(sink.shown[i].index, static_cast<int>(i % 3));
    // The time is that within the current loop: 0.95 less three loops of 0.3.
    EXPECT_NEAR(player->time(), 0.05, 1.0 / 60 + 1e-6);
}

TEST_F(ClipPlayerTest, PrepareDecodesAheadOnce) {
    int prepared = 0;
    player->prepareCompleted.add([&](ClipPlayer&) { ++prepared; });
    player->setClip(countedClip(4, 10));
    EXPECT_FALSE(player->isPrepared());
    player->prepare();
    EXPECT_TRUE(player->isPrepared());
    // The whole clip is painted during prepare, before anything is played.
    EXPECT_EQ(painted, 4);
    EXPECT_EQ(prepared, 1);
    EXPECT_TRUE(sink.shown.empty());  // preparing shows nothing
    player->play();
    world.advance(1.0f);
    player->play();  // again, from the start, with nothing drawn anew
    world.advance(1.0f);
    EXPECT_EQ(painted, 4);
    // Two runs of four frames reach the sink while the paint count stays at four.
    EXPECT_EQ(sink.shown.size(), 8u);
}

TEST_F(ClipPlayerTest, AFrameThatCannotBeMadeFailsThePrepare) {
    LogCapture log;
    int errors = 0;
    player->errorReceived.add([&](ClipPlayer&) { ++errors; });
    // Only frame 2 fails. Frames 0 and 1 could be made, yet none is shown, because this kind of
    // clip must be complete before playing starts.
    player->setClip(
        FrameClip::fromPainter("bad", 3, 10, [](int i) { return i == 2 ? Image() : numbered(i); }));
    player->prepare();
    EXPECT_FALSE(player->isPrepared());
    player->play();
    world.advance(0.5f);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(sink.shown.empty());
    // One error from prepare and one from play, which tries the preparation again.
    EXPECT_EQ(errors, 2);
    EXPECT_TRUE(log.contains("frame 2"));
    // A clip without frames or with a rate of zero is refused at creation with a null pointer.
    EXPECT_EQ(FrameClip::fromFrames("empty", {}, 10), nullptr);
    EXPECT_EQ(FrameClip::fromPainter("rate", 3, 0, numbered), nullptr);
}

TEST_F(ClipPlayerTest, PauseHoldsStopRewindsAndKeepsTheLastFrameShown) {
    player->setClip(countedClip(10, 10));
    player->play();
    world.advance(0.25f);
    player->pause();
    // At ten frames a second, 0.25 s falls in frame 2, which covers 0.2 to 0.3.
    EXPECT_EQ(player->frame(), 2);
    world.advance(1.0f);
    EXPECT_EQ(player->frame(), 2);
    player->play();  // resumes
    world.advance(0.1f);
    // Resuming continues at 0.25 and reaches 0.35; a restart would give frame 1 here.
    EXPECT_EQ(player->frame(), 3);
    player->stop();
    // Stopped is told apart from showing the first frame: the index is -1 and not 0.
    EXPECT_EQ(player->frame(), -1);
    EXPECT_EQ(player->time(), 0.0);
    const size_t shown = sink.shown.size();
    world.advance(0.5f);
    EXPECT_EQ(sink.shown.size(), shown);  // nothing written after stop
    player->play();
    // Play delivers the first frame at once, without waiting for a step of the world.
    EXPECT_EQ(sink.shown.back().index, 0);
    player->gameObject().setActive(false);  // disabling stops
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(ClipPlayerTest, ADestroyedSinkIsNoLongerWritten) {
    auto* target = world.createObject("RawImage")->addComponent<SinkComponent>();
    player->setTarget(target);
    player->setClip(countedClip(10, 10));
    player->play();
    world.advance(0.15f);
    // Frames 0 and 1 were due within 0.15 s.
    EXPECT_EQ(target->frames, 2);
    world.destroy(&target->gameObject());
    world.advance(0.5f);  // writes would touch freed memory (ASan)
    EXPECT_EQ(player->target(), nullptr);
    // Losing the target does not stop playback: 0.65 s in all leads to frame 6.
    EXPECT_EQ(player->frame(), 6);
}

TEST_F(ClipPlayerTest, AClipPaintedOnDemandPaintsEachFrameAsItComesDue) {
    std::vector<int> calls;
    // The closing argument, 2, is how many painted frames the clip keeps, which the checks after
    // playing rely on.
    auto clip = FrameClip::fromPainterOnDemand(
        "mark", 6, 10,
        [&](int i) {
            calls.push_back(i);
            return numbered(i);
        },
        2);
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->paintsOnDemand());
    player->setClip(clip);
    player->prepare();
    EXPECT_TRUE(player->isPrepared());
    EXPECT_EQ(calls, std::vector<int>{0});  // only the first frame ahead
    player->play();
    world.advance(1.0f);
    ASSERT_EQ(sink.shown.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(sink.shown[static_cast<size_t>(i)].index, i);
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 2, 3, 4, 5}));  // each once, in order
    // The last two stay; older ones are painted again when asked for.
    EXPECT_EQ(clip->frame(4), numbered(4));
    EXPECT_EQ(clip->frame(5), numbered(5));
    // Frames 4 and 5 came from those kept, so the painter was not called again.
    EXPECT_EQ(calls.size(), 6u);
    // Asking for 5 makes it the most recently used. Painting frame 1 then pushes out frame 4, and
    // this reference stays valid.
    const Image& five = clip->frame(5);
    EXPECT_EQ(clip->frame(1), numbered(1));
    EXPECT_EQ(calls.back(), 1);
    EXPECT_EQ(five, numbered(5));  // a frame handed out stays valid while it is kept
    ASSERT_NE(player->currentImage(), nullptr);
    EXPECT_EQ(*player->currentImage(), numbered(5));
    // An index outside the clip gives an empty image on either side.
    EXPECT_TRUE(clip->frame(6).empty());
    EXPECT_TRUE(clip->frame(-1).empty());
}

TEST_F(ClipPlayerTest, AnOnDemandFrameThatCannotBeMadeKeepsTheLastOneShown) {
    LogCapture log;
    int errors = 0;
    player->errorReceived.add([&](ClipPlayer&) { ++errors; });
    // Unlike a clip painted in full, this one starts although frame 2 will fail, since only the
    // first frame is needed ahead.
    player->setClip(FrameClip::fromPainterOnDemand(
        "bad", 4, 10, [](int i) { return i == 2 ? Image() : numbered(i); }));
    player->play();
    world.advance(0.5f);
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(log.contains("frame 2"));
    ASSERT_EQ(sink.shown.size(), 3u);  // 0, 1, then 3: the sink never gets an empty frame
    EXPECT_EQ(sink.shown[1].index, 1);
    EXPECT_EQ(sink.shown[2].index, 3);
    // The failed frame still takes up its time, so the clip runs on to its normal end.
    EXPECT_EQ(ends, 1);
    // A painter that cannot make the first frame fails the prepare.
    auto never = FrameClip::fromPainterOnDemand("never", 3, 10, [](int) { return Image(); });
    EXPECT_FALSE(never->decode());
    EXPECT_FALSE(never->decoded());
}

TEST(FrameClipFiles, PngFramesDecodeAtPrepareAndAMissingOneFails) {
    LogCapture log;
    const q14test::TempDir tmp("clip-frames");
    const auto& dir = tmp.path();
    std::vector<std::filesystem::path> files;
    for (int i = 0; i < 3; ++i) {
        files.push_back(dir / ("f" + std::to_string(i) + ".png"));
        ASSERT_TRUE(PngCodec::writeFile(numbered(i * 40), files.back(),
                                        {-1, PngFilter::Default, PngLayout::Rgba}));
    }
    auto clip = FrameClip::fromPngFiles("mark", files, 12);
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->frame(0).empty());
    ASSERT_TRUE(clip->decode());
    EXPECT_EQ(clip->frame(2), numbered(80));
    EXPECT_NEAR(clip->length(), 0.25, 1e-12);

    files.push_back(dir / "missing.png");
    auto broken = FrameClip::fromPngFiles("broken", files, 12);
    EXPECT_FALSE(broken->decode());
    EXPECT_FALSE(broken->decoded());
}

}  // namespace
}  // namespace engine
