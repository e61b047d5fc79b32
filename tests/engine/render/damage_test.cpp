// Frames drawn by rows: what a change costs, and that the rows kept are still right.
#include <algorithm>
#include <cstring>

#include "RenderFixture.h"
#include "engine/render/FrameDamage.h"

using namespace engine;

namespace {

class Damage : public RenderFixture {
protected:
    Damage() { render->setDamageCheck(true); }
    RowSpans draw() {
        render->drawFrame();
        return render->lastDamage();
    }
};

TEST_F(Damage, StillFramesDrawNothingAndAMoveDrawsOnlyTheRowsItLeftAndReached) {
    auto* r = addSprite("box", solidSprite(10, 10, Color::rgb(255, 0, 0)), {0, 2, 0});
    addSprite("other", solidSprite(20, 10, Color::rgb(0, 0, 255)), {0, -3, 0});
    EXPECT_EQ(draw(), (RowSpans{{0, 100}}));  // the first frame has nothing to go by
    EXPECT_TRUE(draw().empty());
    EXPECT_TRUE(draw().empty());
    // From rows 25..35 to 15..25: both places, a row of margin on each side.
    r->transform().setLocalPosition({0, 3, 0});
    const RowSpans moved = draw();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_LE(moved[0].y0, 15);
    EXPECT_GE(moved[0].y1, 35);
    EXPECT_LT(moved[0].y1 - moved[0].y0, 30);
    EXPECT_COLOR(probe({0, 3}), Color::rgb(255, 0, 0));
    EXPECT_COLOR(probe({0, 1.5f}), Color::black());
    EXPECT_COLOR(probe({0, -3}), Color::rgb(0, 0, 255));
    EXPECT_TRUE(draw().empty());

    // Pixels changed in place count as a change of the draws that show them.
    r->sprite()->texture()->fill(Color::rgb(0, 255, 0));
    const RowSpans repainted = draw();
    ASSERT_EQ(repainted.size(), 1u);
    EXPECT_LE(repainted[0].y0, 15);
    EXPECT_GE(repainted[0].y1, 25);
    EXPECT_LT(repainted[0].y1, 40);
    EXPECT_COLOR(probe({0, 3}), Color::rgb(0, 255, 0));

    // Something gone: its rows are drawn again without it.
    r->gameObject().setActive(false);
    EXPECT_FALSE(draw().empty());
    EXPECT_COLOR(probe({0, 3}), Color::black());
    EXPECT_EQ(render->damageCheckFailures(), 0u);
    EXPECT_GE(render->damageChecks(), 6u);
}

// Two things moving on the same rows far apart: each changed run of columns is drawn, not the
// screen between them; runs that touch become one.
TEST(DamageAreas, AreTheRunsOfColumnsThatChangedInEachSpanOfRows) {
    auto fill = [](float x, float y, float w, float h) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Fill;
        c.clip = {0, 0, 100, 60};
        c.map = Affine2{w, 0, 0, h, x, y};
        c.sw = c.sh = 1;
        c.colour = 0xff0000ffu;
        return c;
    };
    DrawCommand clear;
    clear.kind = DrawCommand::Kind::Clear;
    clear.clip = {0, 0, 100, 60};
    FrameDamage damage;
    damage.compare({clear, fill(2, 20, 6, 10), fill(80, 22, 6, 10), fill(40, 50, 4, 4)}, 100, 60);
    damage.compare({clear, fill(4, 20, 6, 10), fill(78, 22, 6, 10), fill(40, 50, 4, 4)}, 100, 60);
    const std::vector<PixelRect>& areas = damage.areas();
    ASSERT_EQ(areas.size(), 2u);
    // Both places of each, a pixel of margin: x 2..10 and 78..86, rows 20..32.
    EXPECT_LE(areas[0].x0, 2);
    EXPECT_GE(areas[0].x1, 10);
    EXPECT_LT(areas[0].x1, 20);
    EXPECT_GT(areas[1].x0, 60);
    EXPECT_LE(areas[1].x0, 78);
    EXPECT_GE(areas[1].x1, 86);
    EXPECT_EQ(areas[0].y0, areas[1].y0);
    EXPECT_LE(areas[0].y0, 20);
    EXPECT_GE(areas[0].y1, 32);
    EXPECT_LT(areas[0].y1, 45);  // the still square below is not drawn
    EXPECT_EQ(damage.samePrefix(), 1u);

    // Places whose columns overlap make one run: the first moved on, the second came next to it
    // (where it was is a run of its own).
    damage.compare({clear, fill(8, 20, 6, 10), fill(12, 22, 6, 10), fill(40, 50, 4, 4)}, 100, 60);
    ASSERT_EQ(damage.areas().size(), 2u);
    EXPECT_LE(damage.areas()[0].x0, 4);
    EXPECT_GE(damage.areas()[0].x1, 18);
    EXPECT_LT(damage.areas()[0].x1, 30);
    EXPECT_LE(damage.areas()[1].x0, 78);
    EXPECT_GE(damage.areas()[1].x1, 86);
}

TEST_F(Damage, DrawsOutsideTheListAndTrackingOffDrawEveryRow) {
    addSprite("box", solidSprite(10, 10, Color::rgb(255, 0, 0)), {0, 2, 0});
    // A pass drawing a texture nothing shares goes to the target at once.
    Texture loose(4, 4);
    loose.fill(Color::rgb(255, 255, 0));
    bool drawLoose = false;
    render->addPass([&](RenderContext& ctx) {
        if (!ctx.camera && drawLoose) ctx.rasterizer.drawTexture(loose, 2, 2);
    });
    draw();
    EXPECT_TRUE(draw().empty());
    drawLoose = true;
    EXPECT_EQ(draw(), (RowSpans{{0, 100}}));
    EXPECT_COLOR(render->framebuffer().pixel(3, 3), Color::rgb(255, 255, 0));
    drawLoose = false;
    // The frame before was not the list's alone: this one cannot go by it either.
    EXPECT_EQ(draw(), (RowSpans{{0, 100}}));
    EXPECT_COLOR(render->framebuffer().pixel(3, 3), Color::black());
    EXPECT_TRUE(draw().empty());

    render->setDamageTracking(false);
    EXPECT_EQ(draw(), (RowSpans{{0, 100}}));
    EXPECT_EQ(draw(), (RowSpans{{0, 100}}));
}

TEST_F(Damage, TheDisplayGetsTheRowsChangedSinceItWasLastGivenAFrame) {
    auto* r = addSprite("box", solidSprite(10, 10, Color::rgb(255, 0, 0)), {0, 2, 0});
    struct Recorder : HeadlessDisplay {
        Recorder() : HeadlessDisplay(60, 100) {}
        std::vector<RowSpans> shown;
        void present(const Texture&, const RowSpans& changed) override { shown.push_back(changed); }
    };
    World w;
    auto rec = std::make_unique<Recorder>();
    Recorder* shown = rec.get();
    auto* rs = w.addSystem<RenderSystem>(w, std::move(rec));
    auto* cam = w.createObject("Main Camera");
    cam->transform().setLocalPosition({0, 0, -10});
    cam->addComponent<Camera>()->setOrthographicSize(5);
    auto* box = w.createObject("box")->addComponent<SpriteRenderer>();
    box->setSprite(r->sprite());
    w.step();
    w.step();
    box->transform().setLocalPosition({0, -3, 0});
    rs->captureScreen();  // a capture between frames draws the change first
    w.step();
    ASSERT_EQ(shown->shown.size(), 3u);
    EXPECT_EQ(shown->shown[0], (RowSpans{{0, 100}}));
    EXPECT_TRUE(shown->shown[1].empty());
    // Where it was (rows 45..55) and where it is (75..85).
    ASSERT_EQ(shown->shown[2].size(), 2u);
    EXPECT_LE(shown->shown[2][0].y0, 45);
    EXPECT_GE(shown->shown[2][0].y1, 55);
    EXPECT_LE(shown->shown[2][1].y0, 75);
    EXPECT_GE(shown->shown[2][1].y1, 85);
}

// The display is told which rectangles changed: they hold every pixel that differs from the
// frame it was last given, and little more than the moved sprite's old and new places.
TEST_F(Damage, TheDisplayGetsRectanglesHoldingEveryChangedPixel) {
    struct Recorder : HeadlessDisplay {
        Recorder() : HeadlessDisplay(60, 100) {}
        std::vector<std::vector<PixelRect>> areas;
        void presentAreas(const Texture&, const RowSpans&,
                          const std::vector<PixelRect>& a) override {
            areas.push_back(a);
        }
    };
    World w;
    auto rec = std::make_unique<Recorder>();
    Recorder* shown = rec.get();
    auto* rs = w.addSystem<RenderSystem>(w, std::move(rec));
    auto* cam = w.createObject("Main Camera");
    cam->transform().setLocalPosition({0, 0, -10});
    cam->addComponent<Camera>()->setOrthographicSize(5);
    auto* ground = w.createObject("ground")->addComponent<SpriteRenderer>();
    ground->setSprite(solidSprite(60, 100, Color::rgb(0, 90, 0)));
    auto* box = w.createObject("box")->addComponent<SpriteRenderer>();
    box->setSprite(solidSprite(6, 6, Color::rgb(255, 0, 0)));
    box->setSortingOrder(1);
    w.step();
    ASSERT_EQ(shown->areas.size(), 1u);
    EXPECT_EQ(shown->areas[0], (std::vector<PixelRect>{{0, 0, 60, 100}}));  // the first: all
    struct Move {
        const char* what;
        Vec3 to;
        int captures;  // frames drawn for captures between the frames shown
        bool moves;
    };
    for (const Move& m :
         {Move{"along the row", {1.f, 0, 0}, 0, true}, Move{"down", {1.f, -2.f, 0}, 0, true},
          Move{"across, a capture between", {-2.f, 3.f, 0}, 1, true},
          Move{"still", {-2.f, 3.f, 0}, 0, false}}) {
        const Texture before = rs->framebuffer();
        box->transform().setLocalPosition(m.to);
        for (int i = 0; i < m.captures; ++i) rs->captureScreen();
        w.step();
        const std::vector<PixelRect>& areas = shown->areas.back();
        const Texture& now = rs->framebuffer();
        int64_t sent = 0;
        for (const PixelRect& a : areas) sent += int64_t(a.x1 - a.x0) * (a.y1 - a.y0);
        int changed = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 60; ++x) {
                if (before.data()[y * 60 + x] == now.data()[y * 60 + x]) continue;
                ++changed;
                const bool inside =
                    std::any_of(areas.begin(), areas.end(), [&](const PixelRect& a) {
                        return x >= a.x0 && x < a.x1 && y >= a.y0 && y < a.y1;
                    });
                EXPECT_TRUE(inside) << m.what << ": pixel " << x << "," << y;
            }
        // The old and the new place, with a pixel of edge each way: never whole rows.
        EXPECT_LE(sent, 2 * 10 * 10) << m.what;
        EXPECT_EQ(changed > 0, m.moves) << m.what;
    }
    EXPECT_EQ(shown->areas.size(), 5u);
    EXPECT_TRUE(shown->areas.back().empty());  // nothing moved: nothing to send
}

}  // namespace
