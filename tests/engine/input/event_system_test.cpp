#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "InputFakes.h"

using namespace engine;
using namespace fakes;

namespace {

class EventSystemTest : public ::testing::Test {
protected:
    Journal j;  // outlives the world, whose teardown may still run handlers' hooks
    // Members are initialised in declaration order, so the world must stay above es and the two
    // raycasters, which are created inside it.
    World w;
    EventSystem* es = w.addSystem<EventSystem>(w);
    FakeRaycaster* colliders =
        w.createObject("MainCamera")->addComponent<FakeRaycaster>(RaycastKind::World);
    FakeRaycaster* canvas = w.createObject("Canvas")->addComponent<FakeRaycaster>(RaycastKind::Ui);

    // An object hit by the 2D raycaster inside `r`, with handler H.
    template <class H>
    H* piece(const std::string& name, Rect r, int order = 0, GameObject* parent = nullptr) {
        // The hit rectangle and the handler go on the same object, so a hit finds its handler
        // without searching the parents. A higher order puts the piece above others where their
        // rectangles overlap.
        GameObject* g = w.createObject(name, parent);
        colliders->add(g, r, order);
        return g->addComponent<H>(&j);
    }
    // Press and release are queued together and delivered by a single step, with no move between
    // them. The pointer therefore never travels and no drag can begin.
    void tap(Vec2 p, int id = 0) {
        es->down(id, p, PointerButton::Touch);
        es->up(id, p);
        w.step();
    }
};

// Rectangles are x, y, width, height, so this one covers 0 to 500 on both axes, enough for the
// points that most drags here pass through.
const Rect kBig{0, 0, 500, 500};

// The object that took the press also takes the drag, so the click still arrives although the
// pointer was dragged. The order at the release is fixed: up, then click, then end.
TEST_F(EventSystemTest, OneTouchDeliversDownBeginDragsUpClickEndInOrderWithPositions) {
    auto* p = piece<AllHandlers>("piece", kBig);
    es->down(3, {100, 100}, PointerButton::Touch);
    w.step();
    es->move(3, {104, 103});  // 5 px: below the threshold
    es->move(3, {120, 100});
    w.step();
    es->move(3, {130, 110});
    es->up(3, {130, 110});
    w.step();

    EXPECT_EQ(j, (Journal{"piece:down", "piece:begin", "piece:drag", "piece:drag", "piece:up",
                          "piece:click", "piece:end"}));
    ASSERT_EQ(p->seen.size(), 7u);
    const PointerEventData& down = p->seen[0];
    EXPECT_EQ(down.pointerId, 3);
    EXPECT_EQ(down.button, PointerButton::Left);  // touches read as the primary button
    EXPECT_TRUE(down.isTouch);
    EXPECT_TRUE(down.isPrimary());
    EXPECT_FALSE(down.dragging);
    EXPECT_EQ(down.pointerPress.get(), &p->gameObject());
    EXPECT_EQ(down.pointerCurrentRaycast.gameObject.get(), &p->gameObject());
    ASSERT_TRUE(down.pointerCurrentRaycast.worldPosition.has_value());
    EXPECT_FLOAT_EQ(down.pointerCurrentRaycast.worldPosition->x, 1.f);

    // The delta is measured from the previous move, not from the press: (120, 100) minus (104,
    // 103) is (16, -3). The 5 px move delivered no event, yet it still updated the last position.
    const PointerEventData& begin = p->seen[1];
    EXPECT_EQ(begin.position, Vec2(120, 100));
    EXPECT_EQ(begin.pressPosition, Vec2(100, 100));
    EXPECT_EQ(begin.delta, Vec2(16, -3));
    EXPECT_TRUE(begin.dragging);
    EXPECT_EQ(p->seen[3].delta, Vec2(10, 10));
    EXPECT_EQ(p->seen[6].position, Vec2(130, 110));
    EXPECT_EQ(es->pressedPointerCount(), 0u);
}

// The handler listens for downs alone, so the three presses leave exactly three entries in seen,
// and back() is the down of the current case.
TEST_F(EventSystemTest, MouseButtonsKeepTheirButtonAndOnlyLeftIsPrimary) {
    auto* p = piece<DownOnly>("switch", kBig);
    struct Case {
        PointerButton in;
        PointerButton seen;
        bool primary;
    };
    for (Case c : {Case{PointerButton::Left, PointerButton::Left, true},
                   Case{PointerButton::Right, PointerButton::Right, false},
                   Case{PointerButton::Middle, PointerButton::Middle, false}}) {
        // The mouse has a pointer id for each button, and down and up must use the same one or the
        // release would not match its press.
        const int id = PointerEventData::mousePointerId(c.in);
        es->down(id, {10, 10}, c.in);
        es->up(id, {10, 10});
        w.step();
        ASSERT_FALSE(p->seen.empty());
        EXPECT_EQ(p->seen.back().button, c.seen);
        EXPECT_EQ(p->seen.back().isPrimary(), c.primary);
        EXPECT_FALSE(p->seen.back().isTouch);
        EXPECT_EQ(p->seen.back().pointerId, id);
    }
    EXPECT_EQ(p->seen.size(), 3u);
}

// The threshold in pixels is the dp value times density / 160, and the distance is measured in a
// straight line. (106, 108) is 6 and 8 px away, which makes exactly 10 and does not begin a drag,
// while 4.5 px passes a threshold of 4.
TEST_F(EventSystemTest, DragBeginsOnlyStrictlyPastTheThreshold) {
    struct Case {
        float density;
        float thresholdDp;
        Vec2 to;
        bool begins;
    };
    const Case cases[] = {
        {160, 10, {110, 100}, false},                                    // exactly 10 px
        {160, 10, {106, 108}, false},                                    // exactly 10 px diagonally
        {160, 10, {110.01f, 100}, true},                                 // just past
        {320, 10, {120, 100}, false},                                    // 10 dp = 20 px at 320 dpi
        {320, 10, {120.5f, 100}, true},  {160, 4, {104.5f, 100}, true},  // a smaller threshold
    };
    for (const Case& c : cases) {
        j.clear();
        EventSystem::of(w)->setDensity(c.density);
        es->setDragThresholdDp(c.thresholdDp);
        GameObject* g = w.createObject("p");
        // The fake raycaster keeps its own target list, so the entry for the object destroyed at
        // the end of the previous case has to go before the new one is added.
        colliders->targets.clear();
        colliders->add(g, kBig);
        g->addComponent<DragOnly>(&j);
        // The down and the move share one frame and the release comes in the next, so the end
        // event also shows that a drag survives from one step to another.
        es->down(0, {100, 100}, PointerButton::Touch);
        es->move(0, c.to);
        w.step();
        es->up(0, c.to);
        w.step();
        // No drag began below the threshold, so no end drag either.
        EXPECT_EQ(j, (c.begins ? Journal{"p:begin", "p:drag", "p:end"} : Journal{}))
            << "density " << c.density << " to " << c.to.x << "," << c.to.y;
        w.destroy(g);
        // Destruction takes effect during a step, so this one clears the old object away before
        // the next case creates another "p".
        w.step();
    }
    es->setDensity(-5);  // nonsense densities are ignored
    EXPECT_FLOAT_EQ(es->density(), 160.f);
}

// Each kind of event is searched for separately, upwards from the hit object. A single tap can
// therefore deliver its down to one object and its click to another one higher up.
TEST_F(EventSystemTest, HandlersAreFoundOnTheHitObjectOrItsNearestParentWithAnEnabledOne) {
    GameObject* root = w.createObject("root");
    root->addComponent<ClickOnly>(&j);
    GameObject* mid = root->createChild("mid");
    auto* midDown1 = mid->addComponent<DownOnly>(&j);
    auto* midDown2 =
        mid->addComponent<AllHandlers>(&j);  // a second down handler on the same object
    GameObject* leaf = mid->createChild("leaf");
    auto* leafDown = leaf->addComponent<DownOnly>(&j);
    leafDown->setEnabled(false);  // skipped: the search goes on to the parent
    colliders->add(leaf, kBig);

    tap({50, 50});
    // Both down handlers on mid are called, because delivery goes to all enabled handlers of the
    // object that was found. The root's click handler stays silent, since mid has a nearer one.
    EXPECT_EQ(j, (Journal{"mid:down", "mid:down", "mid:up", "mid:click"}));
    EXPECT_EQ(midDown1->seen.size(), 1u);
    // rawPointerPress holds the object that was really hit, even though the press was handled by
    // its parent.
    EXPECT_EQ(midDown2->seen.front().rawPointerPress.get(), leaf);

    // The nearest click handler is mid's; with it disabled the root's takes the click.
    j.clear();
    midDown2->setEnabled(false);
    tap({50, 50});
    // There is no up entry: the only up handler on mid was the disabled component, and the root
    // listens for clicks alone.
    EXPECT_EQ(j, (Journal{"mid:down", "root:click"}));
}

// An object without handlers still blocks what lies below it, because only the topmost hit and its
// parents are searched. At (200, 200) the panel no longer covers the piece, so the same tap gets
// through.
TEST_F(EventSystemTest, TopmostHitTakesThePressEvenWithoutHandlers) {
    piece<AllHandlers>("piece", kBig);
    GameObject* panel = w.createObject("panel");  // a plain image over the piece
    canvas->add(panel, {0, 0, 100, 100});
    tap({50, 50});
    EXPECT_TRUE(j.empty());
    tap({200, 200});
    EXPECT_EQ(j, (Journal{"piece:down", "piece:up", "piece:click"}));
}

// The up event goes to the pressed object wherever the pointer is released. The click also needs
// the click handler found under the release point to be the one found at the press.
TEST_F(EventSystemTest, ClickOnlyWhenReleasedOverThePressTimeClickHandler) {
    auto* a = piece<AllHandlers>("a", {0, 0, 100, 100});
    piece<ClickOnly>("b", {200, 0, 100, 100});
    GameObject* aChild = w.createObject("aChild", &a->gameObject());
    colliders->add(aChild, {100, 0, 50, 100}, 5);  // no handler: releases here belong to a
    es->setDragThresholdDp(1000);                  // keep drags out of this test

    struct Case {
        Vec2 release;
        Journal expect;
    };
    // The second release hits aChild, whose search for a click handler climbs to a, so it counts
    // as a release over a. The third finds b and the fourth finds nothing, so neither of them
    // clicks.
    const Case cases[] = {
        {{50, 50}, {"a:down", "a:up", "a:click"}},
        {{120, 50}, {"a:down", "a:up", "a:click"}},  // over a child of the pressed object
        {{250, 50}, {"a:down", "a:up"}},             // over another clickable object
        {{700, 700}, {"a:down", "a:up"}},            // over nothing
    };
    for (const Case& c : cases) {
        j.clear();
        es->down(0, {50, 50}, PointerButton::Touch);
        es->move(0, c.release);
        es->up(0, c.release);
        w.step();
        EXPECT_EQ(j, c.expect) << c.release.x;
    }
}

// The sort keys apply in sequence: UI before colliders, then the order, then draw order for UI or
// distance for colliders. uiLow has draw order 9 and still comes after both objects of canvas
// order 1, since draw order only breaks ties.
TEST_F(EventSystemTest, UiHitsComeFirstByCanvasOrderThenDrawOrderThenCollidersTopmostFirst) {
    auto mk = [&](const char* n) { return w.createObject(n); };
    GameObject *uiLow = mk("uiLow"), *uiHighBack = mk("uiHighBack"),
               *uiHighFront = mk("uiHighFront");
    GameObject *colLow = mk("colLow"), *colHigh = mk("colHigh"), *colHighNear = mk("colHighNear");
    colliders->add(colLow, kBig, 1000);  // a big order does not lift a collider above any UI
    colliders->add(colHigh, kBig, 2000);
    colliders->add(colHighNear, kBig, 2000).distance = -1;  // same order, closer to the camera
    canvas->add(uiLow, kBig, /*canvas order*/ 0, /*draw order*/ 9);
    canvas->add(uiHighBack, kBig, 1, 0);
    // A second canvas with its own raycaster.
    auto* canvas2 = mk("Canvas2")->addComponent<FakeRaycaster>(RaycastKind::Ui);
    canvas2->add(uiHighFront, kBig, 1, 1);

    std::vector<std::string> names;
    for (auto& h : es->raycastAll({10, 10})) {
        names.push_back(h.gameObject->name());
        EXPECT_EQ(h.kind,
                  h.gameObject->name().starts_with("ui") ? RaycastKind::Ui : RaycastKind::World);
        EXPECT_TRUE(h.module);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"uiHighFront", "uiHighBack", "uiLow", "colHighNear",
                                               "colHigh", "colLow"}));

    // Only raycasters that are enabled on active objects take part.
    canvas->setEnabled(false);
    canvas2->gameObject().setActive(false);
    auto hits = es->raycastAll({10, 10});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject.get(), colHighNear);
    EXPECT_EQ(hits.size(), 3u);
}

// A pointer whose down was ignored stays ignored until it goes down again. Pointer 2 moves and
// lifts after pointer 0 has been released, and still produces nothing for b.
TEST_F(EventSystemTest, WithMultiTouchOffOnlyTheFirstPointerDownIsReported) {
    auto* a = piece<AllHandlers>("a", {0, 0, 100, 100});
    piece<AllHandlers>("b", {200, 0, 100, 100});
    es->setMultiTouchEnabled(false);
    es->down(0, {50, 50}, PointerButton::Touch);
    es->down(1, {250, 50}, PointerButton::Touch);
    es->move(1, {290, 90});
    es->up(1, {290, 90});
    es->down(2, {250, 50}, PointerButton::Touch);  // still ignored: pointer 0 is down
    w.step();
    es->up(0, {50, 50});
    es->move(2, {290, 90});
    es->up(2, {290, 90});
    w.step();
    EXPECT_EQ(j, (Journal{"a:down", "a:up", "a:click"}));
    EXPECT_EQ(a->seen.front().pointerId, 0);

    // Once the first is up another pointer is reported again.
    j.clear();
    tap({250, 50}, 1);
    EXPECT_EQ(j, (Journal{"b:down", "b:up", "b:click"}));

    // With multi-touch on, two fingers drag two pieces at once.
    j.clear();
    es->setMultiTouchEnabled(true);
    es->down(0, {50, 50}, PointerButton::Touch);
    es->down(1, {250, 50}, PointerButton::Touch);
    // Both moves cover 30 px and so begin drags. Events follow the order of the input calls, which
    // is why the entries of a and b interleave while each piece keeps its own complete sequence.
    es->move(0, {50, 80});
    es->move(1, {250, 80});
    es->up(0, {50, 80});
    es->up(1, {250, 80});
    w.step();
    EXPECT_EQ(j, (Journal{"a:down", "b:down", "a:begin", "a:drag", "b:begin", "b:drag", "a:up",
                          "a:click", "a:end", "b:up", "b:click", "b:end"}));
}

// The target reaches far beyond the screen on all sides, so a missing event can only come from the
// down being refused, not from the raycast finding nothing.
TEST_F(EventSystemTest, DownsOffTheScreenOrWithAnUnknownButtonAreIgnored) {
    es->setScreenSize({1080, 1920});
    colliders->targets.clear();
    GameObject* everywhere = w.createObject("all");
    colliders->add(everywhere, {-1e6f, -1e6f, 2e6f, 2e6f});
    everywhere->addComponent<AllHandlers>(&j);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Vec2 at;
        PointerButton button;
        bool reported;
    };
    const Case cases[] = {
        {{0, 0}, PointerButton::Touch, true},  // edges belong to the screen
        {{1080, 1920}, PointerButton::Left, true},
        {{-0.5f, 10}, PointerButton::Touch, false},
        {{10, -1}, PointerButton::Touch, false},
        {{1080.5f, 10}, PointerButton::Touch, false},
        {{10, 1921}, PointerButton::Touch, false},
        {{nan, 10}, PointerButton::Touch, false},
        {{10, 10}, static_cast<PointerButton>(7), false},
    };
    for (const Case& c : cases) {
        j.clear();
        // The move and the release are valid in themselves. After a refused down they must neither
        // start a press nor leave one behind, which the pointer count confirms.
        es->down(0, c.at, c.button);
        es->move(0, {500, 500});
        es->up(0, {500, 500});
        w.step();
        EXPECT_EQ(!j.empty(), c.reported) << c.at.x << "," << c.at.y;
        EXPECT_EQ(es->pressedPointerCount(), 0u);
    }
}

// The release at (-40, 100) would still hit the oversized piece, so the missing click is due to
// leaving the screen and not to missing the object.
TEST_F(EventSystemTest, MovesOffTheScreenAreIgnoredAndAReleaseThereEndsThePressWithoutAClick) {
    auto* p = piece<AllHandlers>("piece", {-1e6f, -1e6f, 2e6f, 2e6f});
    es->down(0, {100, 100}, PointerButton::Touch);
    es->move(0, {150, 100});
    es->move(0, {-40, 100});  // off the left edge: no drag event
    es->move(0, {160, 100});
    es->up(0, {-40, 100});
    w.step();
    EXPECT_EQ(j, (Journal{"piece:down", "piece:begin", "piece:drag", "piece:drag", "piece:up",
                          "piece:end"}));
    EXPECT_EQ(p->seen[3].delta, Vec2(10, 0));            // from the last position on the screen
    EXPECT_EQ(p->seen.back().position, Vec2(160, 100));  // ends where it was last seen
    EXPECT_EQ(es->pressedPointerCount(), 0u);
}

// Either way of ending a press early sends up and, if a drag was running, end, but no click.
// Handlers can rely on this to undo whatever they started on down or begin.
TEST_F(EventSystemTest, PressesEndCleanlyOnCancelOrARepeatedDown) {
    auto* p = piece<AllHandlers>("piece", kBig);
    es->down(0, {100, 100}, PointerButton::Touch);
    es->move(0, {150, 100});
    es->cancelAll();
    w.step();
    EXPECT_EQ(j, (Journal{"piece:down", "piece:begin", "piece:drag", "piece:up", "piece:end"}));

    // A lost release: the next down of the same pointer first ends the old press.
    j.clear();
    es->down(0, {100, 100}, PointerButton::Touch);
    es->move(0, {150, 100});
    es->down(0, {300, 300}, PointerButton::Touch);
    w.step();
    EXPECT_EQ(j, (Journal{"piece:down", "piece:begin", "piece:drag", "piece:up", "piece:end",
                          "piece:down"}));
    EXPECT_EQ(p->seen.back().pressPosition, Vec2(300, 300));
    // The second down is still held here. Its press must start afresh, with its own press position
    // and no drag carried over from the lost one.
    ASSERT_NE(es->pressedPointer(0), nullptr);
    EXPECT_FALSE(es->pressedPointer(0)->dragging);
}

// The button has no drag handler, so the search for one climbs to the list. Because the drag goes
// to a different object than the press, the button gets its up right after begin, before the first
// drag event.
TEST_F(EventSystemTest, ADragTakenOverByAParentCancelsTheChildsPress) {
    // A button inside a draggable list: dragging the list releases the button without a click.
    auto* list = piece<DragOnly>("list", kBig);
    GameObject* button = w.createObject("button", &list->gameObject());
    canvas->add(button, {0, 0, 100, 100});
    button->addComponent<DownOnly>(&j);
    button->addComponent<UpOnly>(&j);
    button->addComponent<ClickOnly>(&j);
    es->down(0, {50, 50}, PointerButton::Touch);
    es->move(0, {50, 80});
    es->move(0, {50, 90});
    // The release is back over the button, inside its rectangle, and still gives neither a click
    // nor a second up, because its press already ended when the drag began.
    es->up(0, {50, 50});
    w.step();
    EXPECT_EQ(j, (Journal{"button:down", "list:begin", "button:up", "list:drag", "list:drag",
                          "list:end"}));
}

// Destroying only marks the object, which stays in the world until later in the step. Delivery
// therefore has to check the mark before each event, or the second move of the same frame would
// still reach it.
TEST_F(EventSystemTest, AnObjectDestroyedDuringItsDragGetsNothingMore) {
    auto* p = piece<AllHandlers>("piece", kBig);
    p->hook = [&](Recorder& r, const std::string& ev) {
        if (ev == "drag") w.destroy(&r.gameObject());
    };
    es->down(0, {100, 100}, PointerButton::Touch);
    es->move(0, {150, 100});
    es->move(0, {160, 100});  // same frame: the object is already marked for destruction
    w.step();
    EXPECT_EQ(j, (Journal{"piece:down", "piece:begin", "piece:drag"}));
    es->move(0, {170, 100});
    es->up(0, {170, 100});
    w.step();
    EXPECT_EQ(j.size(), 3u);
    EXPECT_EQ(es->pressedPointerCount(), 0u);

    // Destroyed between press and release by someone else, with a sibling handler that would
    // run second: neither gets anything once it is gone.
    j.clear();
    auto* q = piece<AllHandlers>("other", kBig, 1);
    // This handler was added after q, so it is called second for the same down. By then q's hook
    // has marked the object, and the remaining handlers of that event must be skipped too.
    q->gameObject().addComponent<DownOnly>(&j)->hook = [&](Recorder&, const std::string&) {
        FAIL();
    };
    q->hook = [&](Recorder& r, const std::string&) { w.destroy(&r.gameObject()); };
    es->down(0, {100, 100}, PointerButton::Touch);
    es->up(0, {100, 100});
    w.step();
    w.step();
    EXPECT_EQ(j, (Journal{"other:down"}));
}

// Whether a handler may receive an event is decided at each delivery and not once at the press. A
// component that switches itself off in begin gets no drag, up, click or end.
TEST_F(EventSystemTest, DisabledComponentsAndInactiveObjectsGetNothing) {
    auto* p = piece<AllHandlers>("piece", kBig);
    p->setEnabled(false);
    tap({10, 10});
    EXPECT_TRUE(j.empty());

    // Disabled after the press: the rest of the touch does not reach it.
    p->setEnabled(true);
    p->hook = [&](Recorder& r, const std::string& ev) {
        if (ev == "begin") r.setEnabled(false);
    };
    es->down(0, {10, 10}, PointerButton::Touch);
    es->move(0, {50, 10});
    es->up(0, {50, 10});
    w.step();
    EXPECT_EQ(j, (Journal{"piece:down", "piece:begin"}));

    j.clear();
    p->setEnabled(true);
    p->hook = nullptr;
    p->gameObject().setActive(false);
    tap({10, 10});
    EXPECT_TRUE(j.empty());
}

// Each tap adds three entries to seen (down, up, click), so index 5 is the second click and index
// 8 the third. A gap of about 0.1 s continues the count, while 0.5 s starts again at 1.
TEST_F(EventSystemTest, QuickTapsOnTheSameObjectCountUp) {
    auto* p = piece<AllHandlers>("piece", kBig);
    tap({10, 10});
    w.advance(0.1f);
    tap({12, 10});
    w.advance(0.5f);
    tap({10, 10});
    ASSERT_EQ(p->seen.size(), 9u);
    EXPECT_EQ(p->seen[0].clickCount, 1);
    EXPECT_EQ(p->seen[5].clickCount, 2);  // the second tap's click
    EXPECT_EQ(p->seen[8].clickCount, 1);  // too late to count
}

// The up queued from inside the down handler is left for the next step. Without that rule, a
// handler that answers each event with a new one could keep a single frame running forever.
TEST_F(EventSystemTest, EventsInjectedByHandlersWaitForTheNextFrame) {
    auto* p = piece<AllHandlers>("piece", kBig);
    p->hook = [&](Recorder&, const std::string& ev) {
        if (ev == "down") es->up(0, {10, 10});
    };
    es->down(0, {10, 10}, PointerButton::Touch);
    w.step();
    EXPECT_EQ(j, (Journal{"piece:down"}));
    EXPECT_EQ(es->queuedEvents(), 1u);
    w.step();
    EXPECT_EQ(j, (Journal{"piece:down", "piece:up", "piece:click"}));
}

// Moving the mouse without pressing is enough to record its position. A touch exists only while it
// is down, so its last position is forgotten at the release, even one over the piece.
TEST_F(EventSystemTest, PointerOverQueryUsesWhereThePointerWasLastSeen) {
    piece<DownOnly>("piece", {0, 0, 100, 100});
    const int mouse = PointerEventData::mousePointerId(PointerButton::Left);
    EXPECT_FALSE(es->isPointerOverGameObject(mouse));  // never seen
    es->move(mouse, {50, 50});
    w.step();
    EXPECT_TRUE(es->isPointerOverGameObject(mouse));
    es->move(mouse, {150, 50});
    w.step();
    EXPECT_FALSE(es->isPointerOverGameObject(mouse));
    tap({50, 50}, 4);
    EXPECT_FALSE(es->isPointerOverGameObject(4));  // a lifted finger is nowhere
    // Positions have y pointing up from the bottom edge, so 20 px below the top of a screen 1920
    // high becomes 1900.
    EXPECT_EQ(es->fromTopLeft({10, 20}), Vec2(10, 1900));
}

}  // namespace
