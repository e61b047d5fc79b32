// The damage-driven frame path over a run of the app: the title, the box game with chips
// falling, the well-done clip and back to the title. Every frame drawn by rows must be byte for
// byte the frame its draws give on every row.
#include <cstdio>

#include "FrameAppWorld.h"
#include "app/core/TitleController.h"
#include "app/games/Draggable.h"
#include "app/games/Game0101.h"
#include "app/ui/UguiCanvas.h"

using namespace Tamsel::Quillo14;

namespace {

struct FrameCounts {
    int frames = 0, unchanged = 0, partial = 0, whole = 0;
};

class DamageFlow : public ::testing::Test {
protected:
    void SetUp() override {
        app.render->setDamageCheck(true);
        gm = app.start();
        ASSERT_NE(gm, nullptr);
    }
    void step() {
        app.world->step();
        const auto& d = app.render->lastDamage();
        ++counts.frames;
        if (d.empty())
            ++counts.unchanged;
        else if (d.size() == 1 && d[0].y0 == 0 && d[0].y1 == app.render->screenHeight())
            ++counts.whole;
        else
            ++counts.partial;
    }
    void advance(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) step();
    }
    template <class F>
    bool runUntil(F&& done, double maxSeconds) {
        for (double t = 0; t < maxSeconds; t += 1.0 / 60) {
            if (done()) return true;
            step();
        }
        return done();
    }
    template <class T>
    T* controllerIn(const std::string& scene, const std::string& root) const {
        return app.controllerIn<T>(scene, root);
    }
    // A finger takes the chip at `from` and drops it high over the box.
    void dropIntoBox(engine::Vec2 from) {
        const engine::Vec2 a = app.screenOf(from), b = app.screenOf({0.f, 4.5f - Draggable::liftY});
        app.events->down(0, a, engine::PointerButton::Touch);
        step();
        for (int i = 1; i <= 12; ++i) {
            app.events->move(0, a + (b - a) * (static_cast<float>(i) / 12));
            step();
        }
        app.events->up(0, b);
        step();
    }

    FrameAppWorld app;
    GameManager* gm = nullptr;
    FrameCounts counts;
};

TEST_F(DamageFlow, EveryFrameDrawnByRowsIsTheWholeFrame) {
    // The title, still once its opening has played.
    ASSERT_TRUE(runUntil(
        [&] {
            auto* t = controllerIn<TitleController>("Title", "TitleController");
            return t && t->canvasTitle->IsShown();
        },
        10));
    advance(1.5);
    const int titleStill = counts.unchanged;
    EXPECT_GT(titleStill, 30);

    // Into the box game; chips dropped into the box fall and tumble.
    controllerIn<TitleController>("Title", "TitleController")->ActionSelectGame("Game0101");
    Game0101* game = nullptr;
    ASSERT_TRUE(runUntil(
        [&] { return (game = controllerIn<Game0101>("Game0101", "GameController")) != nullptr; },
        4));
    advance(1.5);
    const FrameCounts beforeDrops = counts;
    for (int n = 0; n < 6; ++n) {
        Draggable* chip = nullptr;
        for (const auto& c : game->freeArea->children())
            if (auto* d = c->getComponent<Draggable>();
                d && !c->destroyRequested() &&
                !game->boxRect.contains(d->transform().position().xy()))
                chip = d;
        ASSERT_NE(chip, nullptr);
        dropIntoBox(chip->transform().position().xy());
        advance(0.3);
    }
    advance(1.5);
    // Falling chips change part of the screen, not all of it.
    EXPECT_GT(counts.partial - beforeDrops.partial, 60);

    // The well-done clip, then back to the title.
    game->playTime = 31;
    game->ActionEndGame();
    advance(4);
    ASSERT_TRUE(runUntil(
        [&] {
            auto* t = controllerIn<TitleController>("Title", "TitleController");
            return t && t->canvasGameSelect->IsShown();
        },
        8));
    advance(1);

    EXPECT_EQ(app.render->damageCheckFailures(), 0u);
    // Captures for the album draw frames too.
    EXPECT_GE(app.render->damageChecks(), static_cast<uint64_t>(counts.unchanged + counts.partial));
    std::printf("frames %d: unchanged %d, partial %d, whole %d\n", counts.frames, counts.unchanged,
                counts.partial, counts.whole);
    EXPECT_GT(counts.partial, 100);
    EXPECT_GE(app.render->unchangedFrames(), static_cast<uint64_t>(counts.unchanged));
}

}  // namespace
