// A clip painted ahead on a thread of its own: the frames show in order on the virtual clock
// while the main thread paints none, the first frames are ready again for the next play, frames
// a slow player passes by are painted all the same, a play cut short and started again shows
// its first frame, a frame that cannot be made fails as
// on demand, and a clip let go while its painter works ends cleanly.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/support/WaitUntil.h"

namespace engine {
namespace {

Image numbered(int i) {
    return Image(2, 1, Rgba8{static_cast<uint8_t>(i), 0, 0, 255});
}

class IndexSink : public FrameSink {
public:
    void setFrame(const Image& f) override { shown.push_back(f.pixel(0, 0).r); }
    std::vector<int> shown;
};

struct Painted {
    std::mutex mutex;
    std::vector<int> calls;
    bool onMain = false;
    std::thread::id main = std::this_thread::get_id();

    FrameClip::Painter painter(int failAt = -1) {
        return [this, failAt](int i) {
            std::lock_guard lock(mutex);
            calls.push_back(i);
            if (std::this_thread::get_id() == main) onMain = true;
            return i == failAt ? Image() : numbered(i);
        };
    }
    std::vector<int> snapshot() {
        std::lock_guard lock(mutex);
        return calls;
    }
};

class ClipAheadTest : public ::testing::Test {
protected:
    ClipAheadTest() {
        player = world.createObject("Mark")->addComponent<ClipPlayer>();
        player->setPlayOnAwake(false);
        player->setLooping(false);
        player->setTarget(&sink);
    }
    Painted painted;  // outlives the world, whose clips' painters call it
    World world;
    IndexSink sink;
    ClipPlayer* player = nullptr;
};

TEST_F(ClipAheadTest, FramesShowInOrderPaintedOffTheMainThreadAndReadyAgainForTheNextPlay) {
    auto clip = FrameClip::fromPainterAhead("mark", 6, 10, painted.painter(), 3);
    ASSERT_TRUE(clip);
    player->setClip(clip);
    player->prepare();
    EXPECT_TRUE(player->isPrepared());
    player->play();
    world.advance(1.0f);
    EXPECT_EQ(sink.shown, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // Once the last frame is out, the first three are painted again, for the next play.
    ASSERT_TRUE(q14test::waitUntil([&] { return painted.snapshot().size() == 9; }));
    EXPECT_EQ(painted.snapshot(), (std::vector<int>{0, 1, 2, 3, 4, 5, 0, 1, 2}));
    EXPECT_FALSE(painted.onMain);
    ASSERT_NE(player->currentImage(), nullptr);
    EXPECT_EQ(*player->currentImage(), numbered(5));  // the finished clip holds its last frame

    player->stop();
    sink.shown.clear();
    player->play();
    world.advance(1.0f);
    EXPECT_EQ(sink.shown, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_FALSE(painted.onMain);
    EXPECT_TRUE(clip->frame(6).empty());
}

TEST_F(ClipAheadTest, FramesASlowPlayerPassesByAreStillPaintedInOrder) {
    player->setClip(FrameClip::fromPainterAhead("mark", 8, 10, painted.painter(), 2));
    player->play();
    for (int i = 0; i < 4; ++i) world.step(0.25f);
    ASSERT_LT(sink.shown.size(), 8u) << "the player passed frames by";
    EXPECT_EQ(sink.shown.back(), 7);
    const auto calls = painted.snapshot();
    ASSERT_GE(calls.size(), 8u);
    EXPECT_EQ(std::vector<int>(calls.begin(), calls.begin() + 8),
              (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(ClipAheadTest, APlayCutShortStartsAgainFromItsFirstFrame) {
    auto clip = FrameClip::fromPainterAhead("mark", 20, 10, painted.painter(), 2);
    player->setClip(clip);
    player->play();
    world.advance(0.75f);
    ASSERT_GE(sink.shown.size(), 7u);
    player->stop();
    sink.shown.clear();
    player->play();
    world.advance(0.25f);
    ASSERT_GE(sink.shown.size(), 2u);
    EXPECT_EQ(sink.shown[0], 0);
    EXPECT_EQ(sink.shown[1], 1);
    EXPECT_FALSE(painted.onMain);
}

TEST_F(ClipAheadTest, AFrameThatCannotBeMadeFailsAsOnDemand) {
    LogCapture log;
    int errors = 0;
    player->errorReceived.add([&](ClipPlayer&) { ++errors; });
    player->setClip(FrameClip::fromPainterAhead("bad", 4, 10, painted.painter(2)));
    player->play();
    world.advance(0.5f);
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(log.contains("frame 2"));
    EXPECT_EQ(sink.shown, (std::vector<int>{0, 1, 3}));
    Painted never;
    auto first = FrameClip::fromPainterAhead("never", 3, 10, never.painter(0));
    EXPECT_FALSE(first->decode());
    EXPECT_FALSE(first->decoded());
}

TEST(ClipAhead, AClipLetGoWhilePaintingEndsWithoutWaitingForTheRest) {
    std::atomic<int> calls{0};
    {
        auto clip = FrameClip::fromPainterAhead("slow", 1000, 10, [&](int i) {
            ++calls;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return numbered(i % 200);
        });
        ASSERT_TRUE(clip->decode());
        EXPECT_EQ(clip->frame(0), numbered(0));
    }
    // Gone with at most the frames ahead and the one in hand painted.
    EXPECT_LE(calls.load(), 5);
}

}  // namespace
}  // namespace engine
