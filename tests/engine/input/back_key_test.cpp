/*
 * Checks that a back press is queued by back(), shows in backPressed() for one world step and is
 * then gone, and that the scenario parser accepts "back" only without arguments.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/EventSystem.h"
#include "engine/runtime/Scenario.h"

using namespace engine;

namespace {

TEST(BackKey, IsSeenForExactlyTheFrameAfterItWasPressed) {
    World w;
    EventSystem* es = w.addSystem<EventSystem>(w);
    EXPECT_FALSE(es->backPressed());
    es->back();
    EXPECT_FALSE(es->backPressed()) << "queued until the next input hook";
    w.step();
    EXPECT_TRUE(es->backPressed());
    w.step();
    EXPECT_FALSE(es->backPressed());
    es->back();
    es->back();
    w.step();
    EXPECT_TRUE(es->backPressed()) << "two presses in one frame read as one";
}

TEST(BackKey, IsAScenarioCommandWithoutArguments) {
    auto ok = Scenario::parse("back\nwait 1\nback # again\n");
    ASSERT_TRUE(std::holds_alternative<Scenario>(ok));
    auto& c = std::get<Scenario>(ok).commands();
    // The trailing "# again" is dropped as a comment, so the third line still parses as a plain
    // back command.
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].kind, ScenarioCommand::Kind::Back);
    EXPECT_EQ(c[2].kind, ScenarioCommand::Kind::Back);
    auto bad = Scenario::parse("wait 1\nback now\n");
    ASSERT_TRUE(std::holds_alternative<ScenarioError>(bad));
    EXPECT_EQ(std::get<ScenarioError>(bad).line, 2);
}

}  // namespace
