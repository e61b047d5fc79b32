// Pictures with text painted ahead: laid out on the thread that asks (the font is its), then
// rasterized on the PaintAhead's own thread, the same pixels as painted at once; asking for one
// meanwhile waits for it, one somebody holds is held rather than painted again, and one never
// rasterized (the painting stopped first) is painted by whoever asks.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <future>
#include <string>
#include <thread>

#include "app/art/Painter.h"
#include "app/scenes/art/ArtLibrary.h"
#include "app/scenes/art/DeferredPictures.h"
#include "app/scenes/art/PaintAhead.h"
#include "engine/render/Texture.h"
#include "tests/support/WaitUntil.h"

namespace art = Tamsel::Quillo14::art;

namespace {

// Text with an outline (its growth is worked out when rasterizing) over a shape.
void drawLabel(art::Painter& p) {
    p.fill(art::roundRect(10, 10, 280, 100, 30), art::hex(0x2EB872));
    p.text("AGAIN", 60, 150, 60, engine::Color::white(), 6, art::hex(0x1B7A4B));
}

art::SpritePtr label(const std::string& key, std::atomic<int>& draws,
                     std::thread::id* drawnOn = nullptr) {
    return art::cached(key, 300, 120, [&draws, drawnOn](art::Painter& p) {
        ++draws;
        if (drawnOn) *drawnOn = std::this_thread::get_id();
        drawLabel(p);
    });
}

bool samePixels(const engine::Texture& a, const engine::Texture& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::memcmp(a.data(), b.data(), sizeof(uint32_t) * a.width() * a.height()) == 0;
}

TEST(PaintAhead, APictureWithTextIsLaidOutHereAndRasterizedOnItsThreadToTheSamePixels) {
    std::atomic<int> draws{0};
    const art::SpritePtr direct = label("pa-direct", draws);
    std::thread::id drawnOn;
    art::PaintAhead ahead({});
    ahead.recordHere([&] { return label("pa-recorded", draws, &drawnOn); });
    EXPECT_EQ(drawnOn, std::this_thread::get_id()) << "laid out where the font is";
    ahead.wait();
    EXPECT_TRUE(ahead.done());
    EXPECT_EQ(ahead.held(), 1u);

    const size_t before = art::PaintAhead::paintedOnThisThread();
    const art::SpritePtr asked = label("pa-recorded", draws);
    EXPECT_EQ(art::PaintAhead::paintedOnThisThread(), before) << "nothing painted on asking";
    EXPECT_EQ(draws, 2);
    ASSERT_TRUE(asked && direct);
    EXPECT_FALSE(art::DeferredPictures::isStandIn(asked));
    EXPECT_TRUE(samePixels(*asked->texture(), *direct->texture()));
    EXPECT_FLOAT_EQ(asked->nativeSize().x, direct->nativeSize().x);
}

TEST(PaintAhead, AskingBeforeItIsRasterizedWaitsForIt) {
    std::atomic<int> draws{0};
    std::promise<void> busy, open;
    std::shared_future<void> gate = open.get_future().share();
    // The thread is held in its first picture, so the laid-out one waits in its queue.
    art::PaintAhead ahead({[&]() -> art::SpritePtr {
        busy.set_value();
        gate.wait();
        return nullptr;
    }});
    busy.get_future().wait();
    ahead.recordHere([&] { return label("pa-queued", draws); });
    EXPECT_FALSE(ahead.done());
    std::future<art::SpritePtr> asked =
        std::async(std::launch::async, [&] { return label("pa-queued", draws); });
    open.set_value();
    const art::SpritePtr sprite = asked.get();
    ahead.wait();
    ASSERT_TRUE(sprite);
    EXPECT_FALSE(art::DeferredPictures::isStandIn(sprite));
    EXPECT_EQ(draws, 1) << "waited for, not laid out twice";
    EXPECT_EQ(ahead.held(), 1u);
}

TEST(PaintAhead, APictureSomebodyHoldsIsHeldAsItIs) {
    std::atomic<int> draws{0};
    art::SpritePtr shown = label("pa-shown", draws);
    std::weak_ptr<engine::Sprite> watch = shown;
    {
        art::PaintAhead ahead({});
        ahead.recordHere([&] { return label("pa-shown", draws); });
        ahead.wait();
        EXPECT_EQ(draws, 1);
        shown.reset();  // the scene that showed it goes; the next one gets the same picture
        EXPECT_FALSE(watch.expired());
        EXPECT_EQ(label("pa-shown", draws), watch.lock());
        EXPECT_EQ(draws, 1);
    }
    EXPECT_TRUE(watch.expired()) << "let go with the painting ahead";
}

TEST(PaintAhead, APictureStoppedBeforeItsRasterizingIsPaintedByWhoeverAsks) {
    std::atomic<int> draws{0};
    std::promise<void> busy, open;
    std::shared_future<void> gate = open.get_future().share();
    auto ahead = std::make_unique<art::PaintAhead>(
        std::vector<std::function<art::SpritePtr()>>{[&]() -> art::SpritePtr {
            busy.set_value();
            gate.wait();
            return nullptr;
        }});
    busy.get_future().wait();
    ahead->recordHere([&] { return label("pa-stopped", draws); });
    art::PaintAhead* raw = ahead.get();
    std::thread going([&] { ahead.reset(); });
    // done() answers true once it is told to stop, before it lets the thread go on.
    ASSERT_TRUE(q14test::waitUntil([&] { return raw->done(); }));
    open.set_value();
    going.join();
    const art::SpritePtr sprite = label("pa-stopped", draws);
    ASSERT_TRUE(sprite);
    EXPECT_FALSE(art::DeferredPictures::isStandIn(sprite));
    EXPECT_EQ(draws, 2) << "laid out ahead, then painted here";
}

}  // namespace
