// What the world says is due next, and the frame after a rest.
#include <gtest/gtest.h>

#include "engine/core/Routine.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

struct IdleHost : Component {};

TEST(Idle, RoutineWaitsAreDueWhenTheyEndAndTheFrameAfterARestKeepsTheWholeTime) {
    World w;
    w.step();
    EXPECT_EQ(w.secondsUntilDue(), System::kNothingDue);
    auto* h = w.createObject("host")->addComponent<IdleHost>();
    w.step();  // started
    bool resumed = false;
    auto r = [&]() -> Routine {
        co_await WaitForSeconds(2.f);
        resumed = true;
    };
    h->startRoutine(r());
    EXPECT_NEAR(w.secondsUntilDue(), 2.0, 1e-6);
    // Half the time scale: scaled waits take twice the real time.
    w.mutableTime().timeScale = 0.5f;
    EXPECT_NEAR(w.secondsUntilDue(), 4.0, 1e-6);
    w.mutableTime().timeScale = 1;

    // A rest of 1.9 s: the frame takes all of it, not the usual clamp of a third of a second.
    const double before = w.time().time;
    w.virtualClock()->advance(1.9 - 1.0 / 60);
    w.resumeAfterIdle();
    w.step();
    EXPECT_NEAR(w.time().time - before, 1.9, 1e-6);
    EXPECT_NEAR(w.time().deltaTime, 1.9f, 1e-5);
    EXPECT_FALSE(resumed);
    EXPECT_NEAR(w.secondsUntilDue(), 0.1, 1e-5);
    for (int i = 0; i < 6 && !resumed; ++i) w.step();
    EXPECT_TRUE(resumed);
    // Without a rest, a long gap is clamped as before.
    w.virtualClock()->advance(1.0);
    w.step();
    EXPECT_NEAR(w.time().deltaTime, w.time().maximumDeltaTime, 1e-6);

    // A component that animates asks for the next frame.
    w.requestNextFrame();
    EXPECT_EQ(w.secondsUntilDue(), 0);
    w.step();
    EXPECT_EQ(w.secondsUntilDue(), System::kNothingDue);
}

}  // namespace
