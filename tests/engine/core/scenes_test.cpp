/*
 * Checks how scenes are loaded, unloaded and kept, using two registered scenes built by callbacks.
 * Asynchronous requests return an operation at once and take effect in a later step, so tests step
 * the world before they look at the result. Probe components write to a shared journal, which
 * shows when objects are torn down.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/World.h"

using namespace engine;
using Journal = std::vector<std::string>;

class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        w.registerScene("Main", [](Scene& s) { s.createRoot("Manager"); });
        w.registerScene("Title", [this](Scene& s) {
            s.createRoot("TitleController")->addComponent<Probe>(&j);
        });
    }
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
};

TEST_F(Scenes, AsyncLoadCompletesOnALaterFrame) {
    // Loaded first and synchronously, so Main takes index 0 and Title must appear at index 1.
    w.loadScene("Main");
    AsyncOp op = w.loadSceneAsync("Title");
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(w.sceneByName("Title"), nullptr);
    w.step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    ASSERT_EQ(w.loadedScenes().size(), 2u);
    EXPECT_EQ(w.loadedScenes()[1]->name(), "Title");
    EXPECT_EQ(w.loadedScenes()[1]->rootObjects()[0]->name(), "TitleController");
}

TEST_F(Scenes, UnloadDestroysObjectsAndCutsTheirRoutines) {
    w.loadScene("Main");
    w.loadSceneAsync("Title");
    w.step();
    Probe* p = w.findObjectOfType<Probe>();
    ASSERT_NE(p, nullptr);
    int resumed = 0;
    auto r = [&]() -> Routine {
        co_await WaitForSeconds{1};
        ++resumed;
    };
    p->startRoutine(r());
    // The Ref tests false once its target is destroyed, which can be checked after the unload,
    // when the raw pointer p may no longer be used.
    Ref<Probe> ref(p);
    AsyncOp op = w.unloadSceneAsync("Title");
    w.step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(ref);
    EXPECT_EQ(j.back(), "TitleController:destroy");
    // Goes past the routine's one-second wait, so it would have resumed by now had it survived the
    // unload.
    w.advance(2);
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(w.routines().count(), 0u);
}

TEST_F(Scenes, UnknownScenesFailOnALaterFrame) {
    AsyncOp load = w.loadSceneAsync("Nowhere");
    // Title is registered but was never loaded, so there is nothing to unload and this fails too.
    AsyncOp unload = w.unloadSceneAsync("Title");
    w.step();
    EXPECT_TRUE(load->isDone() && load->failed());
    EXPECT_TRUE(unload->isDone() && unload->failed());
}

TEST_F(Scenes, KeptObjectsSurviveUnloadAndStayFindable) {
    w.loadSceneAsync("Title");
    w.step();
    GameObject* tc = w.find("TitleController");
    // Must come before the unload: it moves the object out of Title, into a scene that
    // loadedScenes does not list.
    w.dontDestroyOnLoad(tc);
    w.unloadSceneAsync("Title");
    w.step();
    EXPECT_EQ(w.find("TitleController"), tc);
    EXPECT_EQ(tc->scene(), &w.dontDestroyScene());
    EXPECT_TRUE(w.loadedScenes().empty());
}

TEST_F(Scenes, RoutineCanAwaitLoadAndSeeFailure) {
    w.loadScene("Main");
    GameObject* m = w.find("Manager");
    auto* host = m->addComponent<Probe>(&j);
    std::vector<std::string> seen;
    auto r = [&]() -> Routine {
        AsyncOp ok = w.loadSceneAsync("Title");
        // A failed operation ends the wait as well, so the routine has to ask failed() afterwards
        // to tell the two outcomes apart.
        co_await WaitFor{ok};
        seen.push_back(ok->failed() ? "fail" : "ok");
        AsyncOp bad = w.loadSceneAsync("Nowhere");
        co_await WaitFor{bad};
        seen.push_back(bad->failed() ? "fail" : "ok");
    };
    host->startRoutine(r());
    w.advance(0.2f);
    EXPECT_EQ(seen, (std::vector<std::string>{"ok", "fail"}));
}
