#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/World.h"

using namespace engine;
using Journal = std::vector<std::string>;

TEST(Lifecycle, AddedToActiveObjectRunsAwakeEnableThenStartBeforeFirstUpdate) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
    GameObject* go = w.createObject("a");
    auto* p = go->addComponent<Probe>(&j);
    p->logUpdates = true;
    EXPECT_EQ(j, (Journal{"a:awake", "a:enable"}));
    w.step();
    w.step();
    EXPECT_EQ(j, (Journal{"a:awake", "a:enable", "a:start", "a:update", "a:update"}));
}

// A component added to an inactive object stays silent, even through a step. Awake runs once, on
// the first activation, while enable and disable follow each change; start still waits for the
// next step.
TEST(Lifecycle, InactiveObjectAwakesOnFirstActivationAndEnablesEveryTime) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
    GameObject* go = w.createObject("a");
    go->setActive(false);
    go->addComponent<Probe>(&j);
    w.step();
    EXPECT_TRUE(j.empty());
    go->setActive(true);
    go->setActive(false);
    go->setActive(true);
    EXPECT_EQ(j, (Journal{"a:awake", "a:enable", "a:disable", "a:enable"}));
    w.step();
    EXPECT_EQ(j.back(), "a:start");
}

TEST(Lifecycle, ParentActivationReachesChildrenButNotInactiveOnes) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
    GameObject* root = w.createObject("root");
    root->setActive(false);
    GameObject* kid = root->createChild("kid");
    GameObject* off = root->createChild("off");
    // Switched off in its own right, so activating the root must not wake it.
    off->setActive(false);
    kid->addComponent<Probe>(&j);
    off->addComponent<Probe>(&j);
    root->setActive(true);
    EXPECT_EQ(j, (Journal{"kid:awake", "kid:enable"}));
    EXPECT_FALSE(off->activeInHierarchy());
}

// Without build, awake would run inside addComponent and see field as 0, before the caller could
// assign 7. Holding the hooks back lets a builder finish its setup first. The initial -1 would
// show that awake never ran.
TEST(Lifecycle, BuildHoldsHooksUntilTheBuilderIsDone) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
    Probe* p = nullptr;
    int seenField = -1;
    struct Fielded : Component {
        int field = 0;
        int* seen;
        explicit Fielded(int* s) : seen(s) {}
        void awake() override { *seen = field; }
    };
    w.build([&] {
        GameObject* go = w.createObject("a");
        p = go->addComponent<Probe>(&j);
        go->addComponent<Fielded>(&seenField)->field = 7;
        EXPECT_TRUE(j.empty());
    });
    EXPECT_EQ(seenField, 7);
    EXPECT_EQ(j, (Journal{"a:awake", "a:enable"}));
    EXPECT_TRUE(p->isActiveAndEnabled());
}

TEST(Lifecycle, DisabledComponentGetsNoUpdateAndStartWaitsForEnable) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
    GameObject* go = w.createObject("a");
    auto* p = go->addComponent<Probe>(&j);
    // Disabled before the first step, so start is still owed. It must not run until the component
    // is enabled again, and then comes before the first update.
    p->setEnabled(false);
    w.step();
    EXPECT_EQ(p->updates, 0);
    EXPECT_EQ(j, (Journal{"a:awake", "a:enable", "a:disable"}));
    p->setEnabled(true);
    w.step();
    EXPECT_EQ(p->updates, 1);
    EXPECT_EQ(p->lateUpdates, 1);
    // Updates aren't logged by default, so start stays the last entry although an update followed
    // it.
    EXPECT_EQ(j.back(), "a:start");
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndRefsThenReadAbsent) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
    GameObject* go = w.createObject("a");
    GameObject* kid = go->createChild("kid");
    auto* p = kid->addComponent<Probe>(&j);
    // After the step the raw pointers dangle, so only the Refs may be asked whether the objects
    // still exist.
    Ref<GameObject> ref(go);
    Ref<Probe> pref(p);
    // Destroying the parent takes the child with it: the journal below belongs to the child alone.
    w.destroy(go);
    EXPECT_TRUE(ref);  // still there until the frame ends
    EXPECT_EQ(j.size(), 2u);
    w.step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(pref);
    // It still lived through this frame, so it started before it went.
    EXPECT_EQ(j, (Journal{"kid:awake", "kid:enable", "kid:start", "kid:disable", "kid:destroy"}));
    EXPECT_EQ(w.find("a"), nullptr);
}

// The object is destroyed twice from its own update, and the component once more while it is
// already being torn down. The second step shows that no leftover request touches the freed
// object.
TEST(Lifecycle, DestroyInsideOwnHooksIsSafe) {
    World w;
    struct SelfDestroyer : Component {
        int updates = 0;
        void update() override {
            ++updates;
            world().destroy(&gameObject());
            world().destroy(&gameObject());  // twice is harmless
        }
        void onDestroy() override { world().destroy(this); }
    };
    GameObject* go = w.createObject("a");
    Ref<SelfDestroyer> ref(go->addComponent<SelfDestroyer>());
    w.step();
    EXPECT_FALSE(ref);
    w.step();
}

TEST(Lifecycle, DestroyingAComponentKeepsItsObject) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
    GameObject* go = w.createObject("a");
    auto* p = go->addComponent<Probe>(&j);
    w.destroy(p);
    // Lookups skip a component as soon as it is marked, before the step that removes it.
    EXPECT_EQ(go->getComponent<Probe>(), nullptr);  // reads as gone at once for lookups
    w.step();
    EXPECT_EQ(j.back(), "a:destroy");
    EXPECT_TRUE(Ref<GameObject>(go));
    EXPECT_TRUE(go->components().empty());
}

TEST(Lifecycle, FindByNamePathAndType) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
    GameObject* root = w.createObject("Root");
    GameObject* a = root->createChild("a");
    GameObject* b = a->createChild("b");
    b->addComponent<Probe>(&j);
    // A bare name matches at any depth, while a path given to the world starts at a root object.
    // GameObject::find takes a path below the object, without its own name.
    EXPECT_EQ(w.find("b"), b);
    EXPECT_EQ(w.find("Root/a/b"), b);
    EXPECT_EQ(root->find("a/b"), b);
    EXPECT_EQ(root->find("a/x"), nullptr);
    EXPECT_EQ(b->path(), "Root/a/b");
    EXPECT_EQ(w.findObjectOfType<Probe>()->gameObject().name(), "b");
    // Deactivating the parent hides the whole branch from lookups, though b itself was never
    // switched off. Passing true to findObjectOfType includes inactive objects.
    a->setActive(false);
    EXPECT_EQ(w.find("b"), nullptr);
    EXPECT_EQ(w.findObjectOfType<Probe>(), nullptr);
    EXPECT_NE(w.findObjectOfType<Probe>(true), nullptr);
}

TEST(Lifecycle, TransformComposesDownTheTree) {
    World w;
    GameObject* p = w.createObject("p");
    p->transform().setLocalPosition({10, 0, 1});
    p->transform().setLocalEulerAngles({0, 0, 90});
    p->transform().setLocalScale({2, 2, 1});
    GameObject* c = p->createChild("c");
    c->transform().setLocalPosition({1, 0, 2});
    // Scale comes first, then rotation, then translation: (1, 0) doubles to (2, 0), turns by 90
    // degrees to (0, 2), and moves to (10, 2). In depth, 2 * 1 + 1 = 3.
    Vec3 wp = c->transform().position();
    EXPECT_NEAR(wp.x, 10, 1e-5);
    EXPECT_NEAR(wp.y, 2, 1e-5);
    EXPECT_NEAR(wp.z, 3, 1e-5);
    // The way back undoes those steps in reverse: (12, 0) less (10, 0) is (2, 0), turned by -90
    // degrees (0, -2), and halved (0, -1).
    c->transform().setPosition({12, 0, 0});
    EXPECT_NEAR(c->transform().localPosition().x, 0, 1e-5);
    EXPECT_NEAR(c->transform().localPosition().y, -1, 1e-5);
    EXPECT_NEAR(c->transform().rotationZ(), 90, 1e-5);
}

TEST(Lifecycle, TemplatesInstantiateByNameAtAPosition) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
    w.registerTemplate("Chip", [&](GameObject& g) { g.addComponent<Probe>(&j); });
    GameObject* g = w.instantiate("Chip", {1, 2, 0}, "chip-1");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->name(), "chip-1");
    EXPECT_EQ(g->transform().position(), (Vec3{1, 2, 0}));
    // The new name is already set when awake runs, since the probe reads it at that moment.
    EXPECT_EQ(j, (Journal{"chip-1:awake", "chip-1:enable"}));
    EXPECT_EQ(w.instantiate("Nope", {}, "x"), nullptr);
}

// Reordering children changes the trees' shape (kept walks are redone); asking for the place a
// child already has does not.
TEST(Lifecycle, SiblingIndexReordersAndTheSamePlaceIsNoChange) {
    World w;
    GameObject* parent = w.createObject("P");
    GameObject* kids[3] = {w.createObject("a", parent), w.createObject("b", parent),
                           w.createObject("c", parent)};
    auto order = [&] {
        std::string s;
        for (auto& c : parent->children()) s += c->name();
        return s;
    };
    struct Case {
        int child, index;
        const char* after;
        bool changed;
    };
    for (const Case& c :
         {Case{0, 0, "abc", false}, Case{2, 2, "abc", false}, Case{2, 99, "abc", false},
          Case{0, -5, "abc", false}, Case{0, 2, "bca", true}, Case{0, 1 << 30, "bca", false},
          Case{0, 0, "abc", true}, Case{1, 0, "bac", true}}) {
        const uint64_t before = w.structureVersion();
        kids[c.child]->setSiblingIndex(c.index);
        EXPECT_EQ(order(), c.after) << c.child << " to " << c.index;
        EXPECT_EQ(w.structureVersion() != before, c.changed) << c.child << " to " << c.index;
    }
}
