// The app's picture cache: one sprite per picture while anything shows it, painted anew once
// nothing does; small scales keep the sprite's size.
#include <gtest/gtest.h>

#include "app/scenes/art/ArtLibrary.h"
#include "app/scenes/art/Painter.h"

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
