#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"

using engine::Vec2;
using engine::ui::CanvasGroup;
using engine::ui::CanvasScaler;

TEST(CanvasScalerTest, FactorsBlendWidthAndHeightLogarithmically) {
    struct Case {
        int w, h;
        float match, factor;
    };
    // The factor is (w / 1080)^(1 - match) * (h / 1920)^match. For 1080 x 2400 at match 0.5 that
    // is the square root of 1 * 1.25, or 1.118034; a plain average of the two ratios would give
    // 1.125.
    const Case cases[] = {
        {1080, 2400, 0.f, 1.f},       {1080, 2400, .5f, 1.118034f}, {1080, 2400, 1.f, 1.25f},
        {1080, 1920, 0.f, 1.f},       {1080, 1920, .5f, 1.f},       {1080, 1920, 1.f, 1.f},
        {1536, 2048, 0.f, 1.422222f}, {1536, 2048, .5f, 1.231680f}, {1536, 2048, 1.f, 1.066667f},
    };
    for (const Case& c : cases) {
        UiWorld ui(c.w, c.h);
        auto* canvas = ui.canvas("Canvas");
        canvas->gameObject().getComponent<CanvasScaler>()->setMatchWidthOrHeight(c.match);
        const std::string what =
            std::to_string(c.w) + "x" + std::to_string(c.h) + " match " + std::to_string(c.match);
        EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-5f) << what;
        // The canvas covers the screen in canvas units.
        canvas->refresh();
        auto rect = engine::ui::RectTransform::of(canvas->gameObject()).rect();
        EXPECT_NEAR(rect.width, c.w / c.factor, 1e-2f) << what;
        EXPECT_NEAR(rect.height, c.h / c.factor, 1e-2f) << what;
        // Screen ↔ canvas round trip through the factor.
        Vec2 s = canvas->canvasToScreen({100, -200});
        // Canvas coordinates start at the screen's centre. For 1080 x 2400 at match 1, (100, -200)
        // lands on (540 + 125, 1200 - 250) = (665, 950).
        EXPECT_NEAR(s.x, c.w / 2.f + 100 * c.factor, 1e-2f) << what;
        EXPECT_NEAR(s.y, c.h / 2.f - 200 * c.factor, 1e-2f) << what;
        Vec2 back = canvas->screenToCanvas(s);
        EXPECT_NEAR(back.x, 100, 1e-3f) << what;
        EXPECT_NEAR(back.y, -200, 1e-3f) << what;
    }
}

TEST(CanvasScalerTest, OtherModesAndTheCanvasFollowsAtOnce) {
    UiWorld ui(1536, 2048);
    auto* canvas = ui.canvas("Canvas");
    auto& s = *canvas->gameObject().getComponent<CanvasScaler>();
    auto width = [&] { return engine::ui::RectTransform::of(canvas->gameObject()).rect().width; };
    s.setScreenMatchMode(engine::ui::ScreenMatchMode::Expand);
    EXPECT_NEAR(canvas->scaleFactor(), 2048.f / 1920, 1e-5f);
    EXPECT_NEAR(width(), 1536 / (2048.f / 1920), 1e-2f);
    s.setScreenMatchMode(engine::ui::ScreenMatchMode::Shrink);
    EXPECT_NEAR(canvas->scaleFactor(), 1536.f / 1080, 1e-5f);
    s.setUiScaleMode(engine::ui::ScaleMode::ConstantPixelSize);
    s.setScaleFactor(2);
    EXPECT_EQ(canvas->scaleFactor(), 2.f);
    EXPECT_NEAR(width(), 768, 1e-3f);
    s.setEnabled(false);  // the canvas's own factor again
    EXPECT_EQ(canvas->scaleFactor(), 1.f);
    EXPECT_NEAR(width(), 1536, 1e-3f);
    // A scaler taken away or put on counts at once.
    ui.world.destroy(&s);
    auto* again = canvas->gameObject().addComponent<CanvasScaler>();
    again->setUiScaleMode(engine::ui::ScaleMode::ConstantPixelSize);
    again->setScaleFactor(3);
    EXPECT_EQ(canvas->scaleFactor(), 3.f);
    ui.world.destroy(again);
    EXPECT_EQ(canvas->scaleFactor(), 1.f);
}

TEST(CanvasGroupTest, AlphaInteractionAndRaycastBlockingInherit) {
    // Outer group on A, inner group on B, the graphic's object C below B.
    struct Case {
        const char* name;
        float outerAlpha, innerAlpha;
        bool outerOn, innerEnabled, innerIgnoresParents;
        float alpha;
        bool allowed;  // interaction and raycasts, switched off together on the outer group
    };
    // Alphas multiply up the tree, so two groups at 0.5 give 0.25. A group that ignores its
    // parents stops the walk, leaving its own 0.8. A disabled group has no effect at all: its
    // alpha is left out and its ignore flag does not shield the object from the outer group.
    const Case cases[] = {
        {"product", .5f, .5f, true, true, false, .25f, true},
        {"outer closed", .5f, .5f, false, true, false, .25f, false},
        {"inner ignores parents", .5f, .8f, false, true, true, .8f, true},
        {"inner disabled", .5f, .1f, false, false, false, .5f, false},
        {"inner disabled, ignoring", .5f, .1f, true, false, true, .5f, true},
    };
    for (const Case& c : cases) {
        UiWorld ui;
        auto* a = ui.world.createObject("A");
        auto* outer = a->addComponent<CanvasGroup>();
        outer->setAlpha(c.outerAlpha);
        outer->setInteractable(c.outerOn);
        // Interaction and raycast blocking are separate settings, moved together here so that one
        // expected flag serves both checks.
        outer->setBlocksRaycasts(c.outerOn);
        auto* b = a->createChild("B");
        auto* inner = b->addComponent<CanvasGroup>();
        inner->setAlpha(c.innerAlpha);
        inner->setIgnoreParentGroups(c.innerIgnoresParents);
        inner->setEnabled(c.innerEnabled);
        auto* obj = b->createChild("C");
        EXPECT_NEAR(CanvasGroup::effectiveAlpha(*obj), c.alpha, 1e-6f) << c.name;
        EXPECT_EQ(CanvasGroup::groupsAllowInteraction(*obj), c.allowed) << c.name;
        EXPECT_EQ(CanvasGroup::groupsAllowRaycast(*obj), c.allowed) << c.name;
    }
}

TEST(CanvasTest, SortingOrderOfNestedCanvases) {
    UiWorld ui;
    auto* root = ui.canvas("Root", 3);
    auto* nestedObj = root->gameObject().createChild("Nested");
    auto* nested = nestedObj->addComponent<engine::ui::Canvas>();
    auto* inner = nestedObj->createChild("Inner")->addComponent<engine::ui::Canvas>();
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(nested->rootCanvas(), root);
    // Without an override of its own, a nested canvas takes its order from the nearest ancestor
    // that has one, or else from the root. Inner therefore goes from 3 to 7 once its parent
    // overrides sorting.
    EXPECT_EQ(inner->effectiveSortingOrder(), 3);
    nested->setOverrideSorting(true);
    nested->setSortingOrder(7);
    EXPECT_EQ(inner->effectiveSortingOrder(), 7);
    EXPECT_EQ(nested->scaleFactor(), root->scaleFactor());
}
