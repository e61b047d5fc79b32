// The cheer of a finished board: once per run, with its sound, over within 1.5 s while the retry
// panel slides in on its usual timing; play-again arms it again, and the sound switch holds.
#include <algorithm>
#include <cmath>

#include "GameSceneFixture.h"
#include "app/ui/CompletionCheer.h"
#include "engine/render/SpriteRenderer.h"

using Tamsel::Quillo14::CompletionCheer;

namespace {

int cheerSounds(const std::vector<std::string>& effects) {
    return static_cast<int>(std::count(effects.begin(), effects.end(), "cheer"));
}

// The largest distance of a visible piece from `centre`, and how many pieces show.
struct Spread {
    int visible = 0;
    float reach = 0;
};
Spread spread(const CompletionCheer& cheer, engine::Vec2 centre) {
    Spread s;
    for (const auto& p : cheer.pieces) {
        if (!p.renderer || p.renderer->color().a <= 0.f) continue;
        ++s.visible;
        const engine::Vec3 at = p.renderer->transform().position();
        s.reach = std::max(s.reach, std::hypot(at.x - centre.x, at.y - centre.y));
    }
    return s;
}

}  // namespace

TEST_F(GameSceneFixture, AFinishedBoardCheersOnceWhileTheRetryPanelSlidesIn) {
    Start("Japanese");
    TestGame* g = game();
    ASSERT_TRUE(g->cheer);
    CompletionCheer& cheer = *g->cheer;
    EXPECT_EQ(spread(cheer, {}).visible, 0) << "nothing shows before a board is done";

    const engine::Vec2 board{1.5f, -2.f};
    Play(1.f);
    const double t0 = Now();
    g->CompleteRun(board);
    EXPECT_TRUE(g->isComplete);
    EXPECT_EQ(cheer.plays(), 1);
    EXPECT_EQ(cheerSounds(Effects()), 1);
    AdvanceTo(t0 + 0.3);
    const Spread early = spread(cheer, board);
    EXPECT_EQ(early.visible, CompletionCheer::kPieces);
    EXPECT_GT(early.reach, 1.5f) << "the pieces burst out of the board";
    // The panel keeps its own timing beside the cheer.
    auto* rt = rect(g->retryInfo);
    AdvanceTo(t0 + 0.6 + 2 * kFrame);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 480.f);
    EXPECT_TRUE(cheer.playing());
    AdvanceTo(t0 + 1.5);
    EXPECT_FALSE(cheer.playing());
    EXPECT_EQ(spread(cheer, board).visible, 0) << "over within a second and a half";

    // More drops on the finished board: no second cheer in the same run.
    g->CompleteRun(board);
    world->step();
    EXPECT_EQ(cheer.plays(), 1);
    EXPECT_EQ(cheerSounds(Effects()), 1);
    EXPECT_EQ(spread(cheer, board).visible, 0);

    // Play-again starts a new run: nothing cheers for the play-again itself; the next
    // finished board does, from where it lies.
    g->isComplete = false;
    g->HideRetryInfo();
    AdvanceTo(Now() + 0.5);
    EXPECT_EQ(cheer.plays(), 1);
    EXPECT_EQ(spread(cheer, {}).visible, 0);
    manager->isSEOn(false);
    g->CompleteRun({-1, 1}, false);
    EXPECT_EQ(cheer.plays(), 2);
    EXPECT_EQ(cheerSounds(Effects()), 1) << "the sound switch is off";
    world->step();
    EXPECT_EQ(spread(cheer, {-1, 1}).visible, CompletionCheer::kPieces);
    EXPECT_EQ(group(g->retryInfo)->alpha(), 0.f) << "a game without the panel asked for none";

    // The run's album picture (play-again, the end button) shows the board, not the confetti.
    g->CaptureRun();
    EXPECT_FALSE(cheer.playing());
    EXPECT_EQ(spread(cheer, {-1, 1}).visible, 0);
}
