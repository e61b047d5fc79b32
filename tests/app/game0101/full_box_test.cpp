// A full box as the child leaves it: every chip piled up inside the box's walls. The picture is
// kept beside the test binaries (game0101-full-box.png) for a person to look at.
#include "Game0101Fixture.h"
#include "engine/image/PngCodec.h"
#include "engine/physics/Rigidbody3D.h"

namespace {

TEST_F(Game0101World, AFullBoxHoldsEveryChipInsideItsWalls) {
    int tries = 0;
    while (game->GhostCount() < Game0101::chipCount && tries++ < 80) {
        Draggable* chip = freeChip();
        if (!chip) break;
        // Drops along the box's upper part, as a child spreads them.
        const float x = -3.8f + 0.95f * static_cast<float>(tries % 9);
        drag(chip->transform().position().xy(), {x, 5.2f - 0.4f * static_cast<float>(tries % 3)});
    }
    advance(4.0);  // everything settles
    ASSERT_EQ(game->GhostCount(), Game0101::chipCount);
    ASSERT_TRUE(game->isComplete);

    const engine::Rect box = game->boxRect;
    const float r = Tamsel::Quillo14::Game0101Layout::ghostRadius;
    const float slack = 0.03f;
    float top = box.y;
    for (Draggable* chip : chips()) {
        const engine::Vec3 at = chip->transform().position();
        SCOPED_TRACE(::testing::Message() << "chip at " << at.x << ", " << at.y);
        ASSERT_TRUE(chip->trackingGhost);
        EXPECT_GE(at.x, box.x + r - slack);
        EXPECT_LE(at.x, box.xMax() - r + slack);
        EXPECT_GE(at.y, box.y + r - slack);
        EXPECT_LT(at.y, box.yMax());
        EXPECT_NEAR(chip->transform().localScale().x, 0.7f, 1e-4);
        top = std::max(top, at.y);
        // Resting, not still flying about.
        auto* body = chip->ghostGO->getComponent<engine::Rigidbody3D>();
        EXPECT_LT(body->velocity().length(), 0.5f);
        EXPECT_NEAR(body->position().z, Game0101::ghostDepth,
                    Tamsel::Quillo14::Game0101Layout::slabHalfDepth);
    }
    // Piled up: several layers high, well below the open top.
    EXPECT_GT(top, box.y + 4 * r);
    EXPECT_LT(top, box.yMax() - 1.f);

    engine::Image shot = render->captureScreen();
    ASSERT_EQ(shot.width(), 1080);
    const std::string file = std::string(Q14_BIN_DIR) + "/game0101-full-box.png";
    EXPECT_TRUE(engine::PngCodec::writeFile(shot, file, engine::PngEncodeOptions::fast()));
}

}  // namespace
