#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/input/EventSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Physics2DRaycaster.h"
#include "engine/render/SortingGroup.h"

using namespace engine;

namespace {

class Raycast2D : public RenderFixture {
protected:
    Raycast2D() {
        world.addSystem<Physics2D>();
        events = world.addSystem<EventSystem>(world);
        events->setScreenSize({60, 100});
        camObj->addComponent<Physics2DRaycaster>();
    }
    // A 2 × 2 unit piece with a sprite and a box collider.
    GameObject* piece(const char* name, Vec3 pos, int order, GameObject* parent = nullptr) {
        auto* r = addSprite(name, solidSprite(20, 20, Color::white()), pos, order, parent);
        r->gameObject().addComponent<BoxCollider2D>()->setSize({2, 2});
        return &r->gameObject();
    }
    std::vector<std::string> hitNames(Vec2 world) {
        // In here `world` is the point and hides the fixture's member of the same name.
        Vec3 s = camera->worldToScreenPoint({world.x, world.y, 0});
        std::vector<std::string> names;
        for (auto& h : events->raycastAll({s.x, s.y})) names.push_back(h.gameObject->name());
        return names;
    }
    EventSystem* events = nullptr;
};

TEST_F(Raycast2D, TopmostDrawnPieceIsHitFirst) {
    auto* a = piece("A", {0, 0, 0}, 3);
    piece("B", {0.5f, 0, 0}, 1);
    piece("C", {0.5f, 0, 0}, 1);  // same order, later in hierarchy: drawn above B
    // A spans x -1 to 1, B and C -0.5 to 1.5: 0.2 lies in all three, 1.2 in B and C, 2.5 in none.
    EXPECT_EQ(hitNames({0.2f, 0}), (std::vector<std::string>{"A", "C", "B"}));
    EXPECT_EQ(hitNames({1.2f, 0}), (std::vector<std::string>{"C", "B"}));
    EXPECT_TRUE(hitNames({2.5f, 0}).empty());
    // Picked up: the piece goes to the top order, and so to the top of the hits.
    a->getComponent<SpriteRenderer>()->setSortingOrder(0);
    // Order 0 puts A below B and C, which both have 1, so C leads.
    EXPECT_EQ(hitNames({0.2f, 0}).front(), "C");
    // The hit carries the world point.
    Vec3 s = camera->worldToScreenPoint({0.2f, 0.3f, 0});
    auto hits = events->raycastAll({s.x, s.y});
    ASSERT_FALSE(hits.empty());
    ASSERT_TRUE(hits.front().worldPosition);
    EXPECT_NEAR(hits.front().worldPosition->x, 0.2f, 1e-3);
    EXPECT_NEAR(hits.front().worldPosition->y, 0.3f, 1e-3);
    EXPECT_EQ(hits.front().kind, RaycastKind::World);
}

TEST_F(Raycast2D, SortingGroupOrderWinsOverTheChildsOwnOrder) {
    auto* groupObj = world.createObject("Shape");
    groupObj->addComponent<SortingGroup>()->setSortingOrder(2);
    piece("inShape", {0, 0, 0}, -50, groupObj);
    piece("board", {0, 0, 0}, 1);
    EXPECT_EQ(hitNames({0, 0}), (std::vector<std::string>{"inShape", "board"}));
    groupObj->getComponent<SortingGroup>()->setSortingOrder(0);
    EXPECT_EQ(hitNames({0, 0}), (std::vector<std::string>{"board", "inShape"}));
}

TEST_F(Raycast2D, FollowsTheCameraAndNeedsAnEnabledCamera) {
    piece("A", {4, 0, 0}, 0);
    EXPECT_TRUE(hitNames({4, 0}).empty());  // off to the right of the view: not on screen
    camObj->transform().setLocalPosition({4, 0, -10});
    Vec3 centre = camera->worldToScreenPoint({4, 0, 0});
    EXPECT_NEAR(centre.x, 30, 1e-3);
    EXPECT_EQ(hitNames({4, 0}), (std::vector<std::string>{"A"}));
    camera->setEnabled(false);
    std::vector<RaycastResult> out;
    PointerEventData e;
    e.position = {30, 50};
    // Asks the component directly, at the screen centre where A was hit a moment ago.
    camObj->getComponent<Physics2DRaycaster>()->raycast(e, out);
    EXPECT_TRUE(out.empty());
}

}  // namespace
