#include <gtest/gtest.h>

#include "RenderFixture.h"

using namespace engine;

namespace {

struct CameraCase {
    int w, h;
    float ortho;
    Vec3 camPos;
    float camRot;
    Vec2 halfExtents;  // expected view half extents in world units
};

class CameraMaths : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraMaths, CornersAndRoundTrips) {
    const CameraCase& c = GetParam();
    World world;
    world.addSystem<RenderSystem>(world, std::make_unique<HeadlessDisplay>(c.w, c.h));
    auto* obj = world.createObject("cam");
    obj->transform().setLocalPosition(c.camPos);
    obj->transform().setLocalEulerAngles({0, 0, c.camRot});
    auto* cam = obj->addComponent<Camera>();
    cam->setOrthographicSize(c.ortho);

    EXPECT_NEAR(cam->halfExtents().x, c.halfExtents.x, 1e-4);
    EXPECT_NEAR(cam->halfExtents().y, c.halfExtents.y, 1e-4);

    if (c.camRot == 0) {
        // Screen origin is the bottom-left corner of the view, y up.
        Vec3 bl = cam->screenToWorldPoint({0, 0, 10});
        EXPECT_NEAR(bl.x, c.camPos.x - c.halfExtents.x, 1e-4);
        EXPECT_NEAR(bl.y, c.camPos.y - c.halfExtents.y, 1e-4);
        EXPECT_NEAR(bl.z, c.camPos.z + 10, 1e-4);
        Vec3 tr = cam->screenToWorldPoint({float(c.w), float(c.h), 0});
        EXPECT_NEAR(tr.x, c.camPos.x + c.halfExtents.x, 1e-4);
        EXPECT_NEAR(tr.y, c.camPos.y + c.halfExtents.y, 1e-4);
    }
    // The camera centre is the screen centre whatever the rotation.
    Vec3 centre = cam->worldToScreenPoint({c.camPos.x, c.camPos.y, 0});
    EXPECT_NEAR(centre.x, c.w / 2.f, 1e-3);
    EXPECT_NEAR(centre.y, c.h / 2.f, 1e-3);

    const Affine2 toPixels = cam->worldToPixels(c.w, c.h);
    for (Vec2 p : {Vec2{0, 0}, Vec2{1.25f, -3.5f}, Vec2{-5.4f, 9.6f}, Vec2{4, 7}}) {
        Vec3 s = cam->worldToScreenPoint({p.x, p.y, 2});
        Vec3 back = cam->screenToWorldPoint(s);
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
        EXPECT_NEAR(back.z, 2, 1e-4);
        EXPECT_NEAR(s.z, 2 - c.camPos.z, 1e-4);
        // The rasterizer's grid is the screen flipped upside down.
        Vec2 px = toPixels.apply(p);
        EXPECT_NEAR(px.x, s.x, 1e-2);
        EXPECT_NEAR(px.y, c.h - s.y, 1e-2);
        Vec3 vp = cam->worldToViewportPoint({p.x, p.y, 0});
        Vec3 fromVp = cam->viewportToWorldPoint(vp);
        EXPECT_NEAR(fromVp.x, p.x, 1e-3);
        EXPECT_NEAR(fromVp.y, p.y, 1e-3);
    }
}

// The design: 1080 × 1920 at 100 px a unit. A narrower screen (1080 × 2400) gets the
// orthographic size times max((2400/16)·(9/1080), 1) = 1.25, which keeps the design's half width
// of 5.4 visible; a wider one (1536 × 2048) keeps 9.6 and shows more width.
INSTANTIATE_TEST_SUITE_P(
    Screens, CameraMaths,
    ::testing::Values(CameraCase{1080, 1920, 9.6f, {0, 0, -10}, 0, {5.4f, 9.6f}},
                      CameraCase{1080, 2400, 9.6f * 1.25f, {0, 0, -10}, 0, {5.4f, 12.f}},
                      CameraCase{1536, 2048, 9.6f, {0, 0, -10}, 0, {7.2f, 9.6f}},
                      CameraCase{594, 1056, 9.6f, {2, -1, -10}, 0, {5.4f, 9.6f}},
                      CameraCase{1080, 1920, 9.6f, {1, 2, -5}, 30, {5.4f, 9.6f}}));

TEST(Camera, SizeFollowsTargetTextureThenScreen) {
    World world;
    auto* obj = world.createObject("cam");
    auto* cam = obj->addComponent<Camera>();
    // No render system yet: the design screen.
    EXPECT_EQ(cam->pixelWidth(), 1080);
    EXPECT_EQ(cam->pixelHeight(), 1920);
    world.addSystem<RenderSystem>(world, std::make_unique<HeadlessDisplay>(720, 1280));
    EXPECT_EQ(cam->pixelWidth(), 720);
    cam->setTargetTexture(Texture::create(594, 1056));
    EXPECT_EQ(cam->pixelWidth(), 594);
    EXPECT_EQ(cam->pixelHeight(), 1056);
    EXPECT_NEAR(cam->pixelsPerUnit(), 1056 / 19.2f, 1e-4);
    // A point keeps its world position at any target size (same orthographic size).
    Vec3 s = cam->worldToScreenPoint({5.4f, 9.6f, 0});
    EXPECT_NEAR(s.x, 594, 1e-2);
    EXPECT_NEAR(s.y, 1056, 1e-2);
}

}  // namespace
