/*
 * Checks which graphics a screen point hits, from front to back, and when a press and release on a
 * Button count as a click. The raycast cases each make one change to a freshly built scene and
 * compare the names that raycastAll reports. The button tests reuse the same scene with the badge
 * switched off, because it covers the centre and would take the pointer first. Every pointer call
 * is followed by a world step before its effect is checked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EmptyGraphic.h"

using engine::PointerButton;
using engine::Vec2;
using namespace engine::ui;

namespace {

// Screen centre of a 1080 × 1920 screen: canvas point (0, 0).
constexpr Vec2 kCentre{540, 960};

// Two canvases over the screen centre: Back (order 0) with a full-screen background, a panel
// and a button in it; Front (order 1) with a small badge.
struct RaycastTest : ::testing::Test {
    std::unique_ptr<UiWorld> world;
    Canvas* back = nullptr;
    Canvas* front = nullptr;
    engine::GameObject* panel = nullptr;
    Image* btn = nullptr;
    Image* badge = nullptr;

    void SetUp() override { build(); }
    // A fresh world with the two canvases.
    void build() {
        // The old world is destroyed before the next is made; a plain assignment would construct
        // the second while the first still lived. All the raw pointers below belong to the world,
        // so each one has to be set again here.
        world.reset();
        world = std::make_unique<UiWorld>();
        back = world->canvas("Back", 0);
        front = world->canvas("Front", 1);
        UiWorld::image(&back->gameObject(), "Bg", 0, 0, 1080, 1920);
        panel = UiWorld::box(&back->gameObject(), "Panel", 0, 0, 600, 600);
        btn = UiWorld::image(panel, "Btn", 0, 0, 200, 200);
        badge = UiWorld::image(&front->gameObject(), "Badge", 0, 0, 50, 50);
    }

    // Keeps the order that raycastAll gives, so position in the list is part of what the tests
    // compare. Hits without a game object are left out.
    std::vector<std::string> hits(Vec2 p = kCentre) {
        std::vector<std::string> names;
        for (auto& h : world->events->raycastAll(p))
            if (h.gameObject) names.push_back(h.gameObject->name());
        return names;
    }
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(RaycastTest, TopmostFirstThenBlockingRules) {
    EXPECT_EQ(hits(), (Names{"Badge", "Btn", "Bg"}));
    // 150 to the right is past the button's half width of 100 and the badge's 25, but within the
    // panel's 300. The panel itself is not expected in the list.
    EXPECT_EQ(hits({540 + 150, 960}), (Names{"Bg"}));  // beside the button, inside the panel

    struct Case {
        const char* name;
        std::function<void(RaycastTest&)> change;
        Names expected;
    };
    // Everything is centred on the tested point, so the unchanged answer is Badge, Btn, Bg. Order
    // -1, for example, puts Front below Back's 0 and moves Badge to the end.
    const Case cases[] = {
        {"front raycaster disabled",
         [](RaycastTest& t) {
             t.front->gameObject().getComponent<GraphicRaycaster>()->setEnabled(false);
         },
         {"Btn", "Bg"}},
        {"badge not a raycast target",
         [](RaycastTest& t) { t.badge->setRaycastTarget(false); },
         {"Btn", "Bg"}},
        {"group on the panel lets hits through",
         [](RaycastTest& t) { t.panel->addComponent<CanvasGroup>()->setBlocksRaycasts(false); },
         {"Badge", "Bg"}},
        {"transparent group still takes hits",
         [](RaycastTest& t) { t.panel->addComponent<CanvasGroup>()->setAlpha(0); },
         {"Badge", "Btn", "Bg"}},
        {"inactive button",
         [](RaycastTest& t) { t.btn->gameObject().setActive(false); },
         {"Badge", "Bg"}},
        {"disabled graphic", [](RaycastTest& t) { t.btn->setEnabled(false); }, {"Badge", "Bg"}},
        {"front sorted below",
         [](RaycastTest& t) { t.front->setSortingOrder(-1); },
         {"Btn", "Bg", "Badge"}},
        {"later sibling on top",
         [](RaycastTest& t) { UiWorld::image(t.panel, "Over", 0, 0, 100, 100); },
         {"Badge", "Over", "Btn", "Bg"}},
        {"empty graphic is hit",
         [](RaycastTest& t) {
             // Added to the canvas after Panel, so it lies above the button although the button
             // sits deeper in the hierarchy.
             UiWorld::box(&t.back->gameObject(), "Touch", 0, 0, 300, 300)
                 ->addComponent<EmptyGraphic>();
         },
         {"Badge", "Touch", "Btn", "Bg"}},
    };
    for (const Case& c : cases) {
        // Without a rebuild the changes would pile up: the raycaster disabled in the first case
        // would hide Badge from all the later ones.
        build();
        c.change(*this);
        EXPECT_EQ(hits(), c.expected) << c.name;
    }
}

TEST_F(RaycastTest, FollowsTheScalerOnAnotherScreen) {
    // On a 1536 × 2048 tablet matched by width the canvas is 1080 units wide: a button at
    // canvas (300, 0), 100 wide, covers screen x 1152 ± 71.
    UiWorld tablet(1536, 2048);
    auto* canvas = tablet.canvas("Canvas");
    UiWorld::image(&canvas->gameObject(), "Right", 300, 0, 100, 100);
    auto names = [&](Vec2 p) {
        std::vector<std::string> out;
        for (auto& h : tablet.events->raycastAll(p)) out.push_back(h.gameObject->name());
        return out;
    };
    // Half the button is 50 × 1536 / 1080 ≈ 71.1 pixels, so 65 from its centre hits and 77 misses.
    // With an unscaled half width of 50 the first check would fail.
    EXPECT_EQ(names({768 + 300 * 1.422222f + 65, 1024}), (Names{"Right"}));
    EXPECT_EQ(names({768 + 300 * 1.422222f + 77, 1024}), (Names{}));
}

namespace {

struct ButtonTest : RaycastTest {
    Button* button = nullptr;
    // Running total for one test; nothing resets it, so a refused tap shows as an unchanged
    // number.
    int clicks = 0;
    void SetUp() override {
        RaycastTest::SetUp();
        badge->gameObject().setActive(false);
        button = btn->gameObject().addComponent<Button>();
        button->onClick.add([this] { ++clicks; });
    }
    // The step between press and release lets the press be handled first. up() is given no button,
    // so the shared id is what ties it to the press.
    void tap(Vec2 down, Vec2 up, PointerButton b = PointerButton::Left) {
        int id = engine::PointerEventData::mousePointerId(b);
        world->events->down(id, down, b);
        world->world.step();
        world->events->up(id, up);
        world->world.step();
    }
};

}  // namespace

TEST_F(ButtonTest, ClicksOnlyWhenReleasedOnItAndInteractable) {
    tap(kCentre, kCentre);
    EXPECT_EQ(clicks, 1);
    tap(kCentre, {kCentre.x + 150, kCentre.y});  // released beside it
    EXPECT_EQ(clicks, 1);
    tap({kCentre.x + 150, kCentre.y}, kCentre);  // pressed beside it
    EXPECT_EQ(clicks, 1);
    tap(kCentre, kCentre, PointerButton::Right);
    EXPECT_EQ(clicks, 1);

    button->setInteractable(false);
    tap(kCentre, kCentre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(btn->tintColor(), button->disabledColor);

    button->setInteractable(true);
    // The group sits on the button's parent, so this shows that an ancestor can block a click
    // while the button's own flag is true.
    auto* group = panel->addComponent<CanvasGroup>();
    group->setInteractable(false);
    tap(kCentre, kCentre);
    EXPECT_EQ(clicks, 1);

    group->setInteractable(true);
    tap(kCentre, kCentre);
    // Exactly one more: the taps refused earlier were dropped, not saved up.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(btn->tintColor(), button->normalColor);
}

TEST_F(ButtonTest, PressTintsUntilRelease) {
    world->events->down(-1, kCentre, PointerButton::Left);
    world->world.step();
    EXPECT_EQ(btn->tintColor(), button->pressedColor);
    EXPECT_EQ(btn->color(), engine::Color::white());  // the app's colour is left alone
    world->events->up(-1, kCentre);
    world->world.step();
    EXPECT_EQ(btn->tintColor(), button->normalColor);
}

TEST_F(ButtonTest, ChildLabelPassesTheClickToItsButton) {
    UiWorld::image(&btn->gameObject(), "Label", 0, 0, 150, 50);
    // The label must really be the front hit, or the click below would prove nothing about passing
    // it up to the parent.
    EXPECT_EQ(hits().front(), "Label");
    tap(kCentre, kCentre);
    EXPECT_EQ(clicks, 1);
}
