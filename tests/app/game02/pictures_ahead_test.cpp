// The next board on play-again: its pieces, their shadows and masks, its outlines and card were
// painted ahead off the main thread once the game was up, so the frame that brings it paints
// nothing; and they are let go with the scene.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Game02Fixture.h"
#include "app/games/Game0201Scene.h"
#include "app/games/Game0202Scene.h"
#include "app/scenes/PicturesAhead.h"
#include "app/scenes/art/PaintAhead.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace {

using Tamsel::Quillo14::Game02;
using Tamsel::Quillo14::PicturesAhead;
using Tamsel::Quillo14::art::PaintAhead;

// Brings every board of the game in turn (each alone in the list, so it is the one drawn) and
// checks that none of them paints on this thread; returns the textures the boards showed.
std::vector<std::weak_ptr<engine::Texture>> EveryBoardPaintsNothing(
    Game02World& w, Game02& game, size_t boards, const std::function<std::string(size_t)>& name) {
    auto* ahead = game.gameObject().getComponent<PicturesAhead>();
    EXPECT_NE(ahead, nullptr);
    if (!ahead) return {};
    EXPECT_TRUE(ahead->wait());  // started once the game's first frames were drawn
    std::vector<std::weak_ptr<engine::Texture>> shown;
    for (size_t b = 0; b < boards; ++b) {
        SCOPED_TRACE(b);
        game.targetPoints = {name(b)};
        const size_t before = PaintAhead::paintedOnThisThread();
        game.ActionAgain();
        w.world->advance(Game02::againWait + 0.1f);
        EXPECT_EQ(w.boardShown(), name(b));
        EXPECT_EQ(PaintAhead::paintedOnThisThread() - before, 0u);
        EXPECT_FALSE(w.pieces().empty());
        std::vector<engine::SpriteRenderer*> pictures;
        for (engine::GameObject* parent : {game.targetsT.get(), game.primitivesT.get()})
            parent->getComponentsInChildren(pictures, true);
        EXPECT_FALSE(pictures.empty());
        for (auto* r : pictures) {
            EXPECT_TRUE(r->sprite() && r->sprite()->texture() && !r->sprite()->texture()->empty())
                << r->gameObject().name();
            if (r->sprite()) shown.push_back(r->sprite()->texture());
        }
    }
    return shown;
}

void LetGoWithTheScene(Game02World& w, const std::vector<std::weak_ptr<engine::Texture>>& shown) {
    w.world->unloadSceneAsync(w.gameName);
    w.step(3);
    size_t alive = 0;
    for (const auto& t : shown) alive += !t.expired();
    EXPECT_EQ(alive, 0u);
}

TEST_F(Game0201World, EveryNextBoardWasPaintedAheadAndGoesWithTheScene) {
    using Tamsel::Quillo14::Game0201Layout;
    const auto shown = EveryBoardPaintsNothing(*this, *game, Game0201Layout::Boards().size(),
                                               Game0201Layout::BoardTemplate);
    ASSERT_FALSE(shown.empty());
    LetGoWithTheScene(*this, shown);
}

TEST_F(Game0202World, EveryNextBoardWasPaintedAheadAndGoesWithTheScene) {
    using Tamsel::Quillo14::Game0202Layout;
    const auto shown = EveryBoardPaintsNothing(*this, *game, Game0202Layout::Boards().size(),
                                               Game0202Layout::BoardTemplate);
    ASSERT_FALSE(shown.empty());
    LetGoWithTheScene(*this, shown);
}

}  // namespace
