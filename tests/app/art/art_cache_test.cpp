// The app's picture cache: one sprite per picture while anything shows it, painted anew once
// nothing does; small scales keep the sprite's size; pictures painted ahead are held until asked
// for and a picture being painted is waited for.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>

#include "app/art/Painter.h"
#include "app/scenes/art/ArtLibrary.h"
#include "app/scenes/art/ArtPrepaint.h"

namespace art = Tamsel::Quillo14::art;

TEST(ArtCache, ASpriteIsSharedWhileHeldAndPaintedAgainAfter) {
    int painted = 0;
    auto draw = [&](art::Painter& p) {
        ++painted;
        p.fill(art::circle(20, 20, 15), engine::Color::white());
    };
    auto first = art::cached("test-disc", 40, 40, draw);
    auto again = art::cached("test-disc", 40, 40, draw);
    EXPECT_EQ(first, again);
    EXPECT_EQ(painted, 1);
    first.reset();
    again.reset();  // nothing holds it: its memory is gone
    auto fresh = art::cached("test-disc", 40, 40, draw);
    EXPECT_EQ(painted, 2);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->texture()->pixel(20, 20).a, 1.f);
}

TEST(ArtCache, AHalfScalePictureKeepsItsSize) {
    auto full = art::cached("test-full", 200, 100, [](art::Painter&) {});
    auto half = art::cached(
        "test-half", 200, 100, [](art::Painter&) {}, 0.5f);
    EXPECT_EQ(half->texture()->width(), 100);
    EXPECT_EQ(half->texture()->height(), 50);
    EXPECT_FLOAT_EQ(half->nativeSize().x, full->nativeSize().x);
    EXPECT_FLOAT_EQ(half->nativeSize().y, full->nativeSize().y);
}

namespace {

// A picture that counts its paintings; `gate`, when given, holds the painting until it opens.
art::SpritePtr countedDisc(const std::string& key, std::atomic<int>& painted,
                           std::promise<void>* entered = nullptr,
                           std::shared_future<void> gate = {}) {
    return art::cached(key, 40, 40, [&painted, entered, gate](art::Painter& p) {
        ++painted;
        if (entered) entered->set_value();
        if (gate.valid()) gate.wait();
        p.fill(art::circle(20, 20, 15), engine::Color::white());
    });
}

}  // namespace

TEST(ArtPrepaint, APicturePaintedAheadIsHeldUntilAskedForThenLivesLikeAnyOther) {
    std::atomic<int> painted{0}, inner{0};
    {
        art::ArtPrepaint prepaint({[&] { countedDisc("test-ahead", painted); },
                                   [&] {
                                       // A picture made of another: only the outer one is held.
                                       art::cachedSprite("test-outer", [&] {
                                           auto part = countedDisc("test-inner", inner);
                                           return engine::Sprite::create(part->texture(), 100.f,
                                                                         "test-outer");
                                       });
                                   },
                                   [&] { countedDisc("test-unasked", painted); }});
        prepaint.wait();
        EXPECT_EQ(painted, 2);
        auto shown = countedDisc("test-ahead", painted);
        ASSERT_TRUE(shown);
        EXPECT_EQ(painted, 2);  // the one painted ahead
        EXPECT_EQ(shown->texture()->pixel(20, 20).a, 1.f);
        shown.reset();  // the scene let go: nothing holds it any more
        countedDisc("test-ahead", painted);
        EXPECT_EQ(painted, 3);
        countedDisc("test-inner", inner);
        EXPECT_EQ(inner, 2);  // not held on its own
    }
    // Gone with the prepaint: what no scene asked for is not kept.
    countedDisc("test-unasked", painted);
    EXPECT_EQ(painted, 4);
}

TEST(ArtPrepaint, AskingForAPictureBeingPaintedWaitsForItInsteadOfPaintingItTwice) {
    std::atomic<int> painted{0};
    std::promise<void> entered, open;
    std::shared_future<void> gate = open.get_future().share();
    art::ArtPrepaint prepaint({[&] { countedDisc("test-busy", painted, &entered, gate); }});
    entered.get_future().wait();  // the prepaint is inside the painting now
    std::future<art::SpritePtr> asked =
        std::async(std::launch::async, [&] { return countedDisc("test-busy", painted); });
    open.set_value();
    const art::SpritePtr sprite = asked.get();
    prepaint.wait();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(sprite, countedDisc("test-busy", painted));
}
