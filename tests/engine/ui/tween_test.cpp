/*
 * Runs UI tweens in a world advanced by hand and checks the values they leave on canvas groups,
 * graphics and rect transforms. Each test starts a tween, advances by a known time and compares
 * the result with what the ease should give. The last test destroys targets in mid-tween, first
 * with their object and then as a lone component.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

using namespace engine::ui;

namespace {

struct UiTweenTest : ::testing::Test {
    UiWorld ui;
    engine::GameObject* layer = nullptr;
    void SetUp() override {
        engine::TweenManager::of(ui.world);
        layer = &ui.canvas("Layer")->gameObject();
    }
};

}  // namespace

TEST_F(UiTweenTest, FadesACanvasGroupWithTheDefaultEase) {
    auto* group = layer->addComponent<CanvasGroup>();
    group->setAlpha(0);
    int completed = 0;
    UiTweens::fade(*group, 1, 0.6f).onComplete([&] { ++completed; });
    ui.world.advance(0.3f);
    // Out-quad gives 1 - (1 - 0.5)² = 0.75, where a linear ease would give 0.5.
    EXPECT_NEAR(group->alpha(), 0.75f, 0.03f);  // out-quad at half time
    // Brings the total to 0.61 s, just past the end, so the final value must be exact.
    ui.world.advance(0.31f);
    EXPECT_EQ(group->alpha(), 1.f);
    EXPECT_EQ(completed, 1);
}

TEST_F(UiTweenTest, MovesAnchoredPositionAndColoursGraphics) {
    auto* word = UiWorld::image(layer, "Word", 40, 0, 100, 50);
    UiTweens::anchorPosY(word->rectTransform(), 15, 0.15f).setEase(engine::Ease::Linear);
    UiTweens::color(*word, {1, 0, 0, 1}, 0.1f);
    ui.world.advance(5 / 60.f);
    // Linear over 0.15 s: 15 × 0.0833 / 0.15 ≈ 8.33.
    EXPECT_NEAR(word->rectTransform().anchoredPosition().y, 15 * (5 / 60.f) / 0.15f, 0.05f);
    EXPECT_EQ(word->rectTransform().anchoredPosition().x, 40);
    ui.world.advance(0.1f);
    EXPECT_EQ(word->rectTransform().anchoredPosition(), (engine::Vec2{40, 15}));
    EXPECT_EQ(word->gameObject().transform().localPosition().y, 15);  // placed, not just stored
    EXPECT_EQ(word->color(), (engine::Color{1, 0, 0, 1}));

    UiTweens::fade(*word, 0.25f, 0.1f);
    ui.world.advance(0.2f);
    // Fading a graphic changes its alpha alone; the red from the earlier tween stays.
    EXPECT_EQ(word->color(), (engine::Color{1, 0, 0, 0.25f}));
}

TEST_F(UiTweenTest, DiesWithItsObjectAndSparesAComponentDestroyedAlone) {
    auto* doomed = UiWorld::image(layer, "Doomed", 0, 0, 10, 10);
    auto tween = UiTweens::fade(*doomed, 0, 1);
    ui.world.advance(0.1f);
    ui.world.destroy(&doomed->gameObject());
    ui.world.advance(0.2f);
    EXPECT_FALSE(tween.active());

    auto* group = layer->addComponent<CanvasGroup>();
    auto orphan = UiTweens::fade(*group, 0, 0.5f);
    ui.world.advance(0.1f);
    ui.world.destroy(group);
    ui.world.advance(0.6f);  // runs to its end without touching the freed group
    EXPECT_FALSE(orphan.active());
    EXPECT_EQ(CanvasGroup::effectiveAlpha(*layer), 1.f);
}
