#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteMask.h"

using namespace engine;

namespace {

const Color kRed = Color::rgb(255, 0, 0);
const Color kGreen = Color::rgb(0, 255, 0);
const Color kBlue = Color::rgb(0, 0, 255);
// Black doubles as the background: a probe that reads it found nothing drawn there.
const Color kBlack = Color::black();

using SceneRender = RenderFixture;

TEST_F(SceneRender, SortingOrderThenDepthThenHierarchyDecideWhatIsOnTop) {
    struct Case {
        const char* name;
        int orderA, orderB;
        float zA, zB;
        Color top;
    };
    // A is created before B; both cover the probe point.
    for (const Case& c : {Case{"higher order on top", 5, 1, 0, 0, kRed},
                          Case{"lower order below", 0, 3, 0, 0, kBlue},
                          Case{"tie: nearer the camera on top", 2, 2, -1, 1, kRed},
                          Case{"tie: farther is below", 2, 2, 3, 0, kBlue},
                          Case{"full tie: later in hierarchy on top", 2, 2, 0, 0, kBlue}}) {
        // At 10 px a unit both sprites are 2 × 2 units. A spans x -1 to 1 and B -0.5 to 1.5, so
        // the probe at 0.2 lies in both and its colour tells which was drawn last.
        auto* a = addSprite("A", solidSprite(20, 20, kRed), {0, 0, c.zA}, c.orderA);
        auto* b = addSprite("B", solidSprite(20, 20, kBlue), {0.5f, 0, c.zB}, c.orderB);
        EXPECT_COLOR(drawAndProbe({0.2f, 0}), c.top) << c.name;
        world.destroy(&a->gameObject());
        world.destroy(&b->gameObject());
        // Destruction is deferred, so a step completes it before the next case adds its own pair.
        world.step();
    }
}

// The walk of the trees is kept between frames; orders and depths that change without the
// trees changing still decide each frame, and a frame where none changed keeps the last order.
TEST_F(SceneRender, OrdersAndDepthsChangedBetweenFramesDecideTheNextFrame) {
    auto* a = addSprite("A", solidSprite(20, 20, kRed), {0, 0, 0}, 1);
    auto* b = addSprite("B", solidSprite(20, 20, kBlue), {0.5f, 0, 0}, 2);
    auto* groupObj = world.createObject("Group");
    auto* group = groupObj->addComponent<SortingGroup>();
    group->setSortingOrder(0);
    addSprite("C", solidSprite(20, 20, kGreen), {-0.5f, 0, 0}, 50, groupObj);
    struct Step {
        const char* what;
        int orderA, orderB, groupOrder;
        float zA;
        Color top;
    };
    for (const Step& s :
         {Step{"B above by order", 1, 2, 0, 0, kBlue}, Step{"nothing changed", 1, 2, 0, 0, kBlue},
          Step{"A raised", 3, 2, 0, 0, kRed}, Step{"still raised", 3, 2, 0, 0, kRed},
          Step{"tie, A nearer", 2, 2, 0, -1, kRed}, Step{"tie, A farther", 2, 2, 0, 1, kBlue},
          Step{"the group raised", 2, 2, 9, 1, kGreen},
          Step{"the group lowered", 2, 2, -9, 1, kBlue}}) {
        a->setSortingOrder(s.orderA);
        b->setSortingOrder(s.orderB);
        group->setSortingOrder(s.groupOrder);
        a->transform().setLocalPosition({0, 0, s.zA});
        EXPECT_COLOR(drawAndProbe({0.2f, 0}), s.top) << s.what;
    }
}

TEST_F(SceneRender, SortingGroupSortsItsSubtreeAsOneUnit) {
    // In a group at order 0: red (order 100) and green (order -100). Loose: blue at order 5.
    auto* groupObj = world.createObject("Group");
    auto* group = groupObj->addComponent<SortingGroup>();
    addSprite("inGroupHigh", solidSprite(20, 20, kRed), {0, 0, 0}, 100, groupObj);
    addSprite("inGroupLow", solidSprite(20, 20, kGreen), {1.5f, -0.5f, 0}, -100, groupObj);
    addSprite("loose", solidSprite(20, 20, kBlue), {0, -1, 0}, 5);
    // Each point lies in exactly two of the squares. Red spans x and y -1 to 1, green x 0.5 to 2.5
    // and y -1.5 to 0.5, blue x -1 to 1 and y -2 to 0; so (0.75, -1.25) is below red but inside
    // green and blue.
    const Vec2 redBlue{-0.5f, -0.5f}, redGreen{0.75f, 0.25f}, greenBlue{0.75f, -1.25f};
    render->drawFrame();
    EXPECT_COLOR(probe(redBlue), kBlue);  // the group (0) sorts below the loose sprite (5)
    EXPECT_COLOR(probe(greenBlue), kBlue);
    EXPECT_COLOR(probe(redGreen), kRed);  // inside the group its own orders apply
    // Raising the group's order lifts its whole subtree, even its order -100 child.
    group->setSortingOrder(6);
    render->drawFrame();
    EXPECT_COLOR(probe(redBlue), kRed);
    EXPECT_COLOR(probe(greenBlue), kGreen);
    // Disabled, the group no longer gathers its children: they sort on their own orders.
    group->setEnabled(false);
    render->drawFrame();
    // Now red's 100 beats blue's 5, while green's -100 loses to it.
    EXPECT_COLOR(probe(redBlue), kRed);
    EXPECT_COLOR(probe(greenBlue), kBlue);
    EXPECT_COLOR(probe(redGreen), kRed);
}

TEST_F(SceneRender, NestedGroupsAndTheGroupObjectsOwnRenderer) {
    auto* outerObj = world.createObject("Outer");
    outerObj->addComponent<SortingGroup>()->setSortingOrder(1);
    // The group object's own renderer belongs to its group.
    auto* own = outerObj->addComponent<SpriteRenderer>();
    own->setSprite(solidSprite(20, 20, kGreen));
    own->setSortingOrder(3);
    auto* innerObj = world.createObject("Inner", outerObj);
    innerObj->addComponent<SortingGroup>()->setSortingOrder(2);
    addSprite("innerChild", solidSprite(20, 20, kRed), {0, 0, 0}, 50, innerObj);
    addSprite("other", solidSprite(20, 20, kBlue), {0, 0, 0}, 0);
    // Outer (1) above other (0); inside outer: inner group (2) below own renderer (3).
    EXPECT_COLOR(drawAndProbe({0, 0}), kGreen);
    // With the own renderer at 1, the inner group at 2 comes out above it. The child's 50 plays no
    // part in either result, since it counts only inside the inner group.
    own->setSortingOrder(1);
    EXPECT_COLOR(drawAndProbe({0, 0}), kRed);
}

class MaskRender : public RenderFixture {
protected:
    // A mask over the left half of the screen (x < 0), a masked sprite over the whole screen.
    SpriteMask* addMask(GameObject* parent = nullptr) {
        auto* obj = world.createObject("Mask", parent);
        // The mask is 30 × 100 px, or 3 × 10 units, so centring it at x -1.5 makes it reach from
        // -3, the left edge of the screen, to 0.
        obj->transform().setLocalPosition({-1.5f, 0, 0});
        auto* m = obj->addComponent<SpriteMask>();
        m->setSprite(solidSprite(30, 100, Color::white()));
        return m;
    }
    SpriteRenderer* addMasked(SpriteMaskInteraction mi, GameObject* parent = nullptr) {
        auto* r = addSprite("Masked", solidSprite(60, 100, kRed), {0, 0, 0}, 0, parent);
        r->setMaskInteraction(mi);
        return r;
    }
};

TEST_F(MaskRender, MaskInteractionShowsInsideOutsideOrEverywhere) {
    addMask();
    auto* r = addMasked(SpriteMaskInteraction::VisibleInsideMask);
    for (auto [mi, left, right] :
         {std::tuple{SpriteMaskInteraction::VisibleInsideMask, kRed, kBlack},
          std::tuple{SpriteMaskInteraction::VisibleOutsideMask, kBlack, kRed},
          std::tuple{SpriteMaskInteraction::None, kRed, kRed}}) {
        // The same renderer is switched from mode to mode, so the mask and the sprite's area stay
        // equal and only the interaction can change the two probes.
        r->setMaskInteraction(mi);
        render->drawFrame();
        EXPECT_COLOR(probe({-1, 0}), left) << int(mi);
        EXPECT_COLOR(probe({1, 0}), right) << int(mi);
    }
    // The mask itself is never visible.
    r->setEnabled(false);
    EXPECT_COLOR(drawAndProbe({-1, 0}), kBlack);
}

TEST_F(MaskRender, AlphaCutoffStepsShadowsInAndOut) {
    auto* m = addMask();
    // Alpha is 0.6 over the whole texture. Cutoffs 1 and 0.75 lie above it, which leaves the mask
    // empty and the sprite hidden; 0.5, 0.25 and 0 lie below it, so the mask counts in full.
    m->setSprite(Sprite::create(solid(30, 100, {1, 1, 1, 0.6f}), 10.f));
    addMasked(SpriteMaskInteraction::VisibleInsideMask);
    for (auto [cutoff, shown] :
         {std::pair{1.f, false}, std::pair{0.75f, false}, std::pair{0.5f, true},
          std::pair{0.25f, true}, std::pair{0.f, true}}) {
        m->setAlphaCutoff(cutoff);
        EXPECT_COLOR(drawAndProbe({-1, 0}), shown ? kRed : kBlack) << cutoff;
    }
}

TEST_F(MaskRender, MasksInAGroupOnlyReachThatGroup) {
    auto* g1 = world.createObject("G1");
    g1->addComponent<SortingGroup>();
    auto* g2 = world.createObject("G2");
    g2->addComponent<SortingGroup>()->setSortingOrder(1);
    addMask(g1);
    // Same group: clipped to the mask. Other group: no mask reaches it, so nothing is inside.
    auto* a = addMasked(SpriteMaskInteraction::VisibleInsideMask, g1);
    auto* b = addMasked(SpriteMaskInteraction::VisibleOutsideMask, g2);
    b->setSprite(solidSprite(60, 100, kBlue));
    // Both sprites shrink to strips 6 units wide and 2 high, one at y 1 to 3 and the other at y -3
    // to -1. Without this they would cover the same area and a probe could not tell the groups
    // apart.
    a->gameObject().transform().setLocalPosition({0, 2, 0});
    a->setSize({6, 2});
    b->gameObject().transform().setLocalPosition({0, -2, 0});
    b->setSize({6, 2});
    render->drawFrame();
    EXPECT_COLOR(probe({-1, 2}), kRed);
    EXPECT_COLOR(probe({1, 2}), kBlack);
    EXPECT_COLOR(probe({-1, -2}), kBlue);  // outside every mask that reaches it
    EXPECT_COLOR(probe({1, -2}), kBlue);
    // A global mask reaches grouped renderers too.
    addMask();
    // The second mask has no group above it. The blue strip shows outside masks, so its left half
    // now vanishes and the probe at x -1 reads the background.
    render->drawFrame();
    EXPECT_COLOR(probe({-1, -2}), kBlack);
    EXPECT_COLOR(probe({1, -2}), kBlue);
}

TEST_F(SceneRender, TransformTreeTurnsScalesAndFlipsSprites) {
    // A 4 × 1 unit bar, red on its right end only.
    auto tex = solid(40, 10, kGreen);
    // Columns 30 to 39 are the last of the bar's four units, local x 1 to 2.
    for (int y = 0; y < 10; ++y)
        for (int x = 30; x < 40; ++x) tex->setPixel(x, y, kRed);
    auto* parent = world.createObject("Parent");
    auto* r = addSprite("Bar", Sprite::create(tex, 10.f), {0, 0, 0}, 0, parent);
    struct Case {
        Vec3 parentScale;
        float rotation;
        bool flipX;
        Vec2 redAt, greenAt, emptyAt;
    };
    // The parent's scale acts on the bar after its own rotation. Scaled by 0.5 in x, the bar
    // reaches from -1 to 1 with red from 0.5, so 0.8 is red and 1.2 is empty. Scaled by 3 in y, it
    // reaches from -1.5 to 1.5, so 1.2 is on it and 1.8 is not. A turn of 90 degrees brings the
    // red end up.
    for (const Case& c : {Case{{1, 1, 1}, 0, false, {1.5f, 0}, {-1.5f, 0}, {0, 1}},
                          Case{{1, 1, 1}, 90, false, {0, 1.5f}, {0, -1.5f}, {1, 0}},
                          Case{{1, 1, 1}, -90, false, {0, -1.5f}, {0, 1.5f}, {1, 0}},
                          Case{{0.5f, 1, 1}, 0, false, {0.8f, 0}, {-0.8f, 0}, {1.2f, 0}},
                          Case{{1, 3, 1}, 0, false, {1.5f, 1.2f}, {-1.5f, -1.2f}, {0, 1.8f}},
                          Case{{1, 1, 1}, 0, true, {-1.5f, 0}, {1.5f, 0}, {0, 1}}}) {
        // Scale, rotation and flip are all set for each case because the same two objects are used
        // throughout.
        parent->transform().setLocalScale(c.parentScale);
        r->transform().setLocalEulerAngles({0, 0, c.rotation});
        r->setFlipX(c.flipX);
        render->drawFrame();
        EXPECT_COLOR(probe(c.redAt), kRed) << c.rotation;
        EXPECT_COLOR(probe(c.greenAt), kGreen) << c.rotation;
        EXPECT_COLOR(probe(c.emptyAt), kBlack) << c.rotation;
    }
    // Drawn size overrides the native size, with the pivot kept.
    parent->transform().setLocalScale({1, 1, 1});
    r->transform().setLocalEulerAngles({});
    r->setFlipX(false);
    // The 4 × 1 bar is stretched to x -1 to 1 and y -2 to 2, and its red quarter to x 0.5 to 1. So
    // (0.8, 1.8) is red and x 1.2, once part of the bar, is empty.
    r->setSize({2, 4});
    EXPECT_NEAR(r->bounds().height, 4, 1e-4);
    render->drawFrame();
    EXPECT_COLOR(probe({0.8f, 1.8f}), kRed);
    EXPECT_COLOR(probe({1.2f, 0}), kBlack);
}

TEST_F(SceneRender, InactiveDisabledDestroyedAndCulledRenderersDrawNothing) {
    auto* r = addSprite("S", solidSprite(20, 20, kRed), {0, 0, 0});
    EXPECT_COLOR(drawAndProbe({0, 0}), kRed);
    r->gameObject().setActive(false);
    EXPECT_COLOR(drawAndProbe({0, 0}), kBlack);
    // Each switch is set back before the next one is tried, so that a black probe has a single
    // cause.
    r->gameObject().setActive(true);
    r->setEnabled(false);
    EXPECT_COLOR(drawAndProbe({0, 0}), kBlack);
    r->setEnabled(true);
    r->setLayer(5);
    // Clears bit 5 alone, the bit of the layer the sprite was just moved to.
    camera->setCullingMask(~(1u << 5));
    EXPECT_COLOR(drawAndProbe({0, 0}), kBlack);
    // Without this the sprite would still be culled, and the last probe would say nothing about
    // destruction.
    camera->setCullingMask(~0u);
    world.destroy(&r->gameObject());  // deferred, but already gone from the picture
    EXPECT_COLOR(drawAndProbe({0, 0}), kBlack);
}

TEST_F(SceneRender, CamerasDrawByDepthAndPassesRunPerCameraThenOverlay) {
    addSprite("S", solidSprite(20, 20, kRed), {0, 0, 0});
    auto* uiObj = world.createObject("UI Camera");
    auto* ui = uiObj->addComponent<Camera>();
    ui->setDepth(1);
    ui->setCullingMask(0);  // draws no world sprites
    ui->setClearFlags(CameraClearFlags::Nothing);
    std::vector<std::string> calls;
    render->addPass(
        [&](RenderContext& ctx) {
            // Passes also run once after the cameras, with a null camera; that run is logged as
            // "overlay".
            calls.push_back(ctx.camera ? ctx.camera->gameObject().name() : "overlay");
            // Paints for the UI camera alone, a 10 px square in the top left corner, which the
            // probe at pixel (5, 5) reads.
            if (ctx.camera == ui) ctx.rasterizer.fillRect({0, 0, 10, 10}, kGreen);
        },
        1);
    // Added second but with order -1, so it runs ahead of the pass with order 1 each time. The
    // returned id is needed to remove it later.
    int early = render->addPass([&](RenderContext&) { calls.push_back("early"); }, -1);
    render->drawFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"early", "Main Camera", "early", "UI Camera",
                                               "early", "overlay"}));
    EXPECT_COLOR(render->framebuffer().pixel(5, 5), kGreen);  // UI above the world
    EXPECT_COLOR(probe({0, 0}), kRed);                        // world kept: no clear
    // A solid clear on the upper camera wipes what the lower one drew.
    ui->setClearFlags(CameraClearFlags::SolidColor);
    ui->setBackgroundColor(kBlue);
    render->removePass(early);
    calls.clear();
    render->drawFrame();
    EXPECT_COLOR(probe({0, 0}), kBlue);
    // With the early pass gone, one call is left for each of the two cameras and one for the
    // overlay.
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(SceneRender, CaptureIsWhatAFrameShowsEvenWhenFramesAreSkipped) {
    camera->setBackgroundColor(Color::rgb(20, 40, 60));
    addSprite("S", solidSprite(20, 20, {1, 0, 0, 0.5f}), {0, 0, 0});
    render->setSkipUnseenFrames(true);
    world.step();
    EXPECT_EQ(render->framesDrawn(), 0u);  // headless and nobody looking
    Image shot = render->captureScreen();
    ASSERT_EQ(shot.width(), 60);
    ASSERT_EQ(shot.height(), 100);
    EXPECT_TRUE(shot.isOpaque());
    // Half red over the background: 0.5 × 255 + 0.5 × 20 = 137.5, rounded to 138, then 0.5 × 40 =
    // 20 and 0.5 × 60 = 30.
    EXPECT_EQ(shot.pixel(30, 50), (Rgba8{138, 20, 30, 255}));
    EXPECT_EQ(shot.pixel(0, 0), (Rgba8{20, 40, 60, 255}));
    render->setSkipUnseenFrames(false);
    world.step();
    // The capture drew one frame although skipping was on, and this step drew the other.
    EXPECT_EQ(render->framesDrawn(), 2u);
    EXPECT_EQ(render->framebuffer().toRgbImage(), shot);
}

TEST_F(SceneRender, RenderCameraToImageDrawsAtTheGivenSizeAndRestoresTheTarget) {
    camera->setOrthographicSize(9.6f);
    camera->setBackgroundColor(Color::rgb(255, 255, 255));
    // A 1 × 1 unit square at world (2, 3): in a 594 × 1056 picture 55 px a unit.
    auto* r = addSprite("S", solidSprite(10, 10, kBlue), {2, 3, 0});
    bool sawTargetSize = false;
    render->addPass([&](RenderContext& ctx) {
        // Both sizes are read while the camera is drawing, since the switch to the picture's size
        // is undone by the time the call returns.
        if (ctx.camera == camera) sawTargetSize = ctx.width == 594 && camera->pixelWidth() == 594;
    });
    // A small target of a different size, so that the call has something to replace while it draws
    // and to put back afterwards.
    auto previous = Texture::create(8, 8);
    camera->setTargetTexture(previous);
    Image img = render->renderCameraToImage(*camera, 594, 1056);
    EXPECT_EQ(camera->targetTexture(), previous);
    EXPECT_TRUE(sawTargetSize);
    ASSERT_EQ(img.width(), 594);
    ASSERT_EQ(img.height(), 1056);
    EXPECT_TRUE(img.isOpaque());
    // An orthographic size of 9.6 is half the view height, so 19.2 units fill 1056 px, about 55 px
    // each. The square's centre lands at (297 + 110, 528 - 165) = (407, 363); y is subtracted
    // because rows count downwards.
    const float k = 1056 / 19.2f;
    const int cx = static_cast<int>(297 + 2 * k), cy = static_cast<int>(528 - 3 * k);
    EXPECT_EQ(img.pixel(cx, cy), (Rgba8{0, 0, 255, 255}));
    // The square reaches about 27.5 px from its centre: 0.6 of a unit, about 33 px, is past its
    // edge, and 0.4, about 22 px, is still inside.
    EXPECT_EQ(img.pixel(cx + static_cast<int>(0.6f * k), cy), (Rgba8{255, 255, 255, 255}));
    EXPECT_EQ(img.pixel(cx, cy - static_cast<int>(0.4f * k)), (Rgba8{0, 0, 255, 255}));
    // With alpha 0 the same pixel falls back to the white background.
    r->setColor({1, 1, 1, 0});
    EXPECT_EQ(render->renderCameraToImage(*camera, 594, 1056).pixel(cx, cy),
              (Rgba8{255, 255, 255, 255}));
}

TEST_F(SceneRender, OffscreenCameraDrawsIntoItsTargetBeforeTheScreen) {
    auto target = Texture::create(30, 50);
    auto* offObj = world.createObject("Offscreen");
    offObj->transform().setLocalPosition({0, 0, -10});
    auto* off = offObj->addComponent<Camera>();
    off->setOrthographicSize(5);
    off->setBackgroundColor(kGreen);
    off->setTargetTexture(target);
    off->setDepth(-5);
    addSprite("S", solidSprite(20, 20, kRed), {0, 0, 0});
    render->drawFrame();
    // The target shows 10 units over 50 rows, 5 px a unit, so the sprite covers 10 × 10 px around
    // (15, 25) and the corner shows the green background.
    EXPECT_COLOR(target->pixel(15, 25), kRed);
    EXPECT_COLOR(target->pixel(0, 0), kGreen);
    EXPECT_COLOR(probe({0, 0}), kRed);
    // The screen's corner stays black: the green clear went into the target and not into the
    // framebuffer.
    EXPECT_COLOR(render->framebuffer().pixel(0, 0), kBlack);
}

TEST(SpriteAtlas, SpritesByNameAndAtlasesByName) {
    auto tex = Texture::create(64, 32);
    auto atlas = std::make_shared<SpriteAtlas>("gameAtlas");
    atlas->add(Sprite::create(tex, {0, 0, 32, 32}, {0.5f, 0.5f}, 100, "sticker01"));
    atlas->add(Sprite::create(tex, {32, 0, 32, 32}, {0.5f, 0.5f}, 100, "sticker02"));
    SpriteAtlas::registerAtlas(atlas);
    auto found = SpriteAtlas::find("gameAtlas");
    ASSERT_EQ(found, atlas);
    ASSERT_TRUE(found->getSprite("sticker02"));
    EXPECT_EQ(found->getSprite("sticker02")->rect().x, 32);
    EXPECT_EQ(found->getSprite("sticker03"), nullptr);
    EXPECT_EQ(SpriteAtlas::find("other"), nullptr);
    // Atlases are registered by name for the whole process, so the entry has to be taken out again
    // or it would outlive this test.
    SpriteAtlas::unregisterAtlas("gameAtlas");
    EXPECT_EQ(SpriteAtlas::find("gameAtlas"), nullptr);
}

TEST(Sprite, RectIsCutToTheTextureAndFlippedForTheRasterizer) {
    auto tex = Texture::create(100, 50);
    // The rectangle would end at x 120 in a texture 100 px wide, so its width is cut from 40 to
    // 20, which makes 0.2 units at 100 px a unit. Counted from the top, its y becomes 50 - 10 - 20
    // = 20.
    auto s = Sprite::create(tex, {80, 10, 40, 20}, {0.5f, 0.5f}, 100);
    EXPECT_EQ(s->rect(), (Rect{80, 10, 20, 20}));
    EXPECT_EQ(s->textureRectTopLeft(), (Rect{80, 20, 20, 20}));
    EXPECT_NEAR(s->nativeSize().x, 0.2f, 1e-6);
    auto whole = Sprite::create(tex);
    EXPECT_EQ(whole->rect(), (Rect{0, 0, 100, 50}));
    EXPECT_EQ(whole->pivot(), (Vec2{0.5f, 0.5f}));
}

}  // namespace
