/*
 * Checks how anchors, pivot, anchored position and size delta turn into a rect and a position, and
 * how that result stays in step with the transform. Nearly all checks read back straight after a
 * setter, because layout has to be current without waiting for a frame. The expected numbers are
 * worked out from one 400 x 200 parent centred in the canvas.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

using engine::Rect;
using engine::Vec2;
using engine::ui::RectTransform;

namespace {

constexpr float kEps = 1e-3f;

// Failures inside a helper are reported at the helper's own lines, so the text passed in is what
// identifies the case.
void expectVec(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
}

void expectRect(Rect actual, Rect expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
    EXPECT_NEAR(actual.width, expected.width, kEps) << what;
    EXPECT_NEAR(actual.height, expected.height, kEps) << what;
}

// A 400 × 200 parent (centred pivot, so its rect runs from (-200, -100) to (200, 100)) under a
// 1080 × 1920 canvas.
struct LayoutTest : ::testing::Test {
    UiWorld ui;
    engine::GameObject* parent = nullptr;
    void SetUp() override {
        // The default screen equals the design size, so the canvas scale is 1 and canvas units are
        // screen pixels.
        auto* canvas = ui.canvas("Canvas");
        parent = UiWorld::box(&canvas->gameObject(), "Parent", 0, 0, 400, 200);
    }
};

}  // namespace

TEST_F(LayoutTest, AnchorsPivotAndSizePlaceTheRect) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect rect;      // in the object's own space
        Vec2 position;  // of the pivot, in the parent's space
    };
    // Size is the anchor span times the parent's size plus the size delta, and the rect starts at
    // minus pivot times size. For "stretch with inset" the width is 400 - 20 = 380 and x is -190.
    // The position is the point at the pivot's fraction between the anchors, plus the anchored
    // position: for "fitted area" y is -100 + 200 * 0.5403125 = 8.0625.
    const Case cases[] = {
        {"centred",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {100, 50},
         {-50, -25, 100, 50},
         {0, 0}},
        {"bottom-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {100, 50},
         {0, 0, 100, 50},
         {-190, -80}},
        {"top-right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {50, 50},
         {-50, -50, 50, 50},
         {190, 90}},
        {"full stretch",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {0, 0},
         {-200, -100, 400, 200},
         {0, 0}},
        {"stretch with inset",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {5, 0},
         {-20, -40},
         {-190, -80, 380, 160},
         {5, 0}},
        {"top band", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 80}, {-200, -80, 400, 80}, {0, 100}},
        {"fitted area",
         {0, 0.105625f},
         {1, 0.975f},
         {.5f, .5f},
         {0, 0},
         {0, 0},
         {-200, -86.9375f, 400, 173.875f},
         {0, 8.0625f}},
    };
    for (const Case& c : cases) {
        auto* obj = parent->createChild(c.name);
        auto& rt = RectTransform::of(*obj);
        rt.setAnchors(c.anchorMin, c.anchorMax);
        rt.setPivot(c.pivot);
        rt.setAnchoredPosition(c.anchoredPosition);
        rt.setSizeDelta(c.sizeDelta);
        expectRect(rt.rect(), c.rect, c.name);
        expectVec(obj->transform().localPosition().xy(), c.position, c.name);
        // The offsets are the rect's corners measured from the anchor corners.
        Vec2 lowerLeft = c.position + Vec2{c.rect.x, c.rect.y};
        // Maps the anchor fraction into the parent's rect. In the bottom-left case the rect's
        // corner (-190, -80) minus the anchor corner (-200, -100) gives an offset of (10, 20).
        Vec2 anchorCorner{-200 + 400 * c.anchorMin.x, -100 + 200 * c.anchorMin.y};
        expectVec(rt.offsetMin(), lowerLeft - anchorCorner, c.name);
    }
}

TEST_F(LayoutTest, OffsetSettersMoveOneCornerAndKeepTheOther) {
    for (bool minFirst : {true, false}) {
        auto* obj = parent->createChild("Inset");
        auto& rt = RectTransform::of(*obj);
        rt.setAnchors({0, 0}, {1, 1});
        rt.setPivot({0.25f, 0.75f});  // the result must not depend on the pivot
        // With full stretch and a zero size delta both offsets start at 0, so the first setter's
        // effect on the opposite corner shows up as a value other than 0.
        rt.setSizeDelta({0, 0});
        if (minFirst) {
            rt.setOffsetMin({10, 20});
            expectVec(rt.offsetMax(), {0, 0}, "max kept");
            rt.setOffsetMax({-30, -40});
            expectVec(rt.offsetMin(), {10, 20}, "min kept");
        } else {
            rt.setOffsetMax({-30, -40});
            rt.setOffsetMin({10, 20});
            expectVec(rt.offsetMax(), {-30, -40}, "max kept");
        }
        // The size delta is offsetMax minus offsetMin: (-30 - 10, -40 - 20), whichever corner was
        // set first.
        expectVec(rt.sizeDelta(), {-40, -60}, "size");
        // Edges in the parent's space: left −190, bottom −80, right 170, top 60.
        Rect r = rt.rect();
        Vec2 p = obj->transform().localPosition().xy();
        // The rect is relative to the pivot, so the pivot's position is added to get edges in the
        // parent's space. That sum must be the same for any pivot.
        expectRect({p.x + r.x, p.y + r.y, r.width, r.height}, {-190, -80, 360, 140}, "edges");
    }
}

TEST_F(LayoutTest, ParentChangesReachEveryLevelAtOnce) {
    auto* child = parent->createChild("Child");
    auto& crt = RectTransform::of(*child);
    crt.setAnchors({0, 0}, {1, 1});
    crt.setSizeDelta({-20, -20});
    auto* grand = child->createChild("Grand");
    auto& grt = RectTransform::of(*grand);
    grt.setAnchors({1, 1}, {1, 1});
    grt.setSizeDelta({10, 10});
    // The child is 380 x 180 around its centre, so its top-right corner, where the grandchild is
    // anchored, is at (190, 90).
    expectVec(grand->transform().localPosition().xy(), {190, 90}, "before");

    // Only the top of the chain is changed. The child grows to 580 x 380 and carries the
    // grandchild's anchor to (290, 190), with no frame stepped.
    RectTransform::of(*parent).setSizeDelta({600, 400});
    expectRect(crt.rect(), {-290, -190, 580, 380}, "child follows");
    expectVec(grand->transform().localPosition().xy(), {290, 190}, "grandchild follows");

    RectTransform::of(*parent).setPivot({0, 0});  // the parent's rect moves under its children
    // The parent's rect now runs from (0, 0) to (600, 400) in its own space, so the stretched
    // child's centre sits at (300, 200).
    expectVec(child->transform().localPosition().xy(), {300, 200}, "pivot moved");
}

TEST_F(LayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
    auto* obj = UiWorld::box(parent, "Moved", 10, 0, 50, 50);
    auto& rt = RectTransform::of(*obj);
    auto p = obj->transform().localPosition();
    obj->transform().setLocalPosition({p.x + 5, p.y - 3, p.z});
    expectVec(rt.anchoredPosition(), {15, -3}, "read back");
    // Layout runs again here and would undo the move if the anchored position had not taken it
    // over.
    ui.world.step();  // the frame's layout keeps the move
    expectVec(obj->transform().localPosition().xy(), {15, -3}, "after a frame");
    rt.setAnchoredPosition({0, 0});
    expectVec(obj->transform().localPosition().xy(), {0, 0}, "set again");
}

TEST_F(LayoutTest, ScreenGeometryFollowsScaleAndRotation) {
    // Canvas 1080 × 1920 at scale 1: canvas (0, 0) is screen (540, 960).
    auto* obj = UiWorld::box(parent, "Btn", 100, 50, 200, 100);
    auto& rt = RectTransform::of(*obj);
    // The centre is at (540 + 100, 960 + 50) = (640, 1010), and half the size taken off gives the
    // lower-left corner (540, 960).
    expectRect(rt.screenRect(), {540, 960, 200, 100}, "plain");
    expectVec(rt.screenCenter(), {640, 1010}, "centre");

    obj->transform().setLocalScale({0.5f, 0.5f, 1});  // squashes around the pivot
    expectRect(rt.screenRect(), {590, 985, 100, 50}, "scaled");

    obj->transform().setLocalScale({1, 1, 1});
    obj->transform().setLocalEulerAngles({0, 0, 90});
    // A quarter turn swaps width and height around the fixed centre: 640 - 50 = 590 and 1010 - 100
    // = 910.
    expectRect(rt.screenRect(), {590, 910, 100, 200}, "rotated");
    EXPECT_TRUE(rt.containsScreenPoint({600, 1090}));   // inside the turned rect
    EXPECT_FALSE(rt.containsScreenPoint({730, 1000}));  // inside the unturned one only

    auto corners = rt.worldCorners();  // the UI camera's world: 100 design pixels per unit
    // Corner 0 is the rect's own lower-left corner and turns with it. Its offset (-100, -50) from
    // the pivot becomes (50, -100), which added to (100, 50) is (150, -50) in design pixels, or
    // (1.5, -0.5) in world units.
    EXPECT_NEAR(corners[0].x, 1.5f, kEps);
    EXPECT_NEAR(corners[0].y, -0.5f, kEps);
}
