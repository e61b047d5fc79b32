// A switch between the title and a game paints the next scene's pictures ahead while the curtain
// closes, so the frame that builds the scene behind the curtain paints none on the main thread
// (counted, not timed), and the scene shows the real pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/GameController.h"
#include "app/core/TitleController.h"
#include "app/games/GameCatalog.h"
#include "app/scenes/ScenePicturesAhead.h"
#include "app/scenes/art/PaintAhead.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "tests/support/AppWorld.h"

using namespace Tamsel::Quillo14;
using art::PaintAhead;

namespace {

struct ScenePicturesAheadFlow : ::testing::Test {
    AppWorld app;
    GameManager* gm = nullptr;

    void SetUp() override {
        gm = app.start();
        ASSERT_TRUE(app.runUntil([&] { return app.scenesNamed("Title") == 1; }));
        app.advance(1);
    }

    // Steps until `scene` is loaded; what the main thread painted in the frame that built it.
    size_t paintedInTheFrameThatBuilds(const std::string& scene) {
        for (int frame = 0; frame < 600; ++frame) {
            const size_t before = PaintAhead::paintedOnThisThread();
            app.step();
            if (app.scenesNamed(scene) == 1) return PaintAhead::paintedOnThisThread() - before;
        }
        ADD_FAILURE() << scene << " never loaded";
        return ~size_t{0};
    }

    // The pictures the scene shows are real ones, not stand-ins of an empty texture: what was
    // painted ahead reached the scene.
    void expectReal(const engine::Sprite* sprite, const std::string& what) {
        ASSERT_NE(sprite, nullptr) << what;
        ASSERT_NE(sprite->texture(), nullptr) << what;
        EXPECT_FALSE(sprite->texture()->empty()) << what;
    }
    void expectRealImage(const std::string& scene, const std::string& path) {
        engine::GameObject* obj = app.find(scene, path);
        ASSERT_NE(obj, nullptr) << path;
        auto* image = obj->getComponent<engine::ui::Image>();
        ASSERT_NE(image, nullptr) << path;
        expectReal(image->sprite().get(), path);
    }
    void expectRealWorld(const std::string& scene) {
        engine::Scene* s = app.world->sceneByName(scene);
        ASSERT_NE(s, nullptr);
        size_t seen = 0;
        for (engine::GameObject* root : s->rootObjects()) {
            std::vector<engine::SpriteRenderer*> renderers;
            root->getComponentsInChildren(renderers, false);
            for (auto* r : renderers)
                if (r->sprite()) {
                    ++seen;
                    expectReal(r->sprite().get(), r->gameObject().name());
                }
        }
        EXPECT_GT(seen, 0u);
        expectRealImage(scene, "GameController/Canvas/FitArea/ButtonBack");
    }
};

TEST_F(ScenePicturesAheadFlow, EveryGameAndTheWayBackBuildWithoutPaintingOnTheMainThread) {
    for (const GameEntry& row : GameCatalog::games()) {
        const std::string game = row.scene;
        SCOPED_TRACE(game);
        gm->GoToGame(game);
        EXPECT_EQ(paintedInTheFrameThatBuilds(game), 0u);
        app.advance(1.5);
        expectRealWorld(game);
        gm->BackToTitle(1);
        EXPECT_EQ(paintedInTheFrameThatBuilds("Title"), 0u);
        ASSERT_TRUE(app.runUntil([&] { return app.scenesNamed(game) == 0; }));
        for (const char* path :
             {"TitleController/Canvas/Sky", "TitleController/Canvas/CanvasTitle/Logo",
              "TitleController/Canvas/CanvasTitle/ButtonStart",
              "TitleController/Canvas/CanvasGameSelect/ButtonGame0101"})
            expectRealImage("Title", path);
        app.advance(1);
    }
}

TEST_F(ScenePicturesAheadFlow, AResetHoldsThePicturesOfTheSceneItRebuilds) {
    gm->GoToGame("Game0401");
    ASSERT_TRUE(app.runUntil([&] { return app.scenesNamed("Game0401") == 1; }));
    app.advance(1);
    const size_t before = PaintAhead::paintedOnThisThread();
    gm->ResetGame("Game0401");
    app.advance(1.5);
    EXPECT_EQ(app.scenesNamed("Game0401"), 1);
    EXPECT_EQ(PaintAhead::paintedOnThisThread() - before, 0u);
    expectRealWorld("Game0401");
}

TEST(ScenePicturesAhead, KnowsTheTitleAndEveryGameAndNothingElse) {
    AppWorld app;
    app.start();
    EXPECT_NE(ScenePicturesAhead::of("Title"), nullptr);
    for (const GameEntry& row : GameCatalog::games())
        EXPECT_NE(ScenePicturesAhead::of(row.scene), nullptr) << row.scene;
    EXPECT_EQ(ScenePicturesAhead::of("Main"), nullptr);
    EXPECT_EQ(ScenePicturesAhead::of("GameMissing"), nullptr);
}

}  // namespace
