#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "engine/core/Component.h"
#include "engine/device/Device.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/ScenarioPlayer.h"
#include "tests/support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The counter lies outside the component, so it can still be read once the scene and its
// components are gone. Whoever adds the component must set the pointer before the hook runs.
struct QuitCounter : Component {
    int* quits = nullptr;
    void onApplicationQuit() override { ++*quits; }
};

// Does `act` before frame `atFrame`, then lets the run go on (the app ends it).
struct ActAtFrame : FrameDriver {
    int atFrame;
    std::function<void(Runtime&)> act;
    int frames = 0;
    ActAtFrame(int f, std::function<void(Runtime&)> a) : atFrame(f), act(std::move(a)) {}
    bool beforeFrame(Runtime& rt) override {
        // Frames count from 1, as the increment comes before the comparison: with atFrame 5 the
        // action runs in the fifth call and not again.
        if (++frames == atFrame) act(rt);
        return true;
    }
};

struct Ending {
    const char* how;
    // A factory rather than a driver, because the table is const and setDriver() takes ownership
    // of what it is given.
    std::function<std::unique_ptr<FrameDriver>()> driver;
    double maxSeconds;
};

}  // namespace

// Whatever ends the run, the quit hooks of every component run exactly once.
TEST(QuitHooks, RunOnceHoweverTheRunEnds) {
    const Ending endings[] = {
        {"scenario quit",
         [] {
             return std::make_unique<ScenarioPlayer>(
                 std::get<Scenario>(Scenario::parse("wait 0.1\nquit\n")), "t");
         },
         0},
        {"scenario runs out",
         [] {
             return std::make_unique<ScenarioPlayer>(
                 std::get<Scenario>(Scenario::parse("wait 0.1\n")), "t");
         },
         0},
        {"time limit", [] { return std::unique_ptr<FrameDriver>(); }, 0.5},
        {"quit request (as the window's close)",
         [] { return std::make_unique<ActAtFrame>(5, [](Runtime&) { Device::quit(); }); }, 0},
        {"SIGTERM",
         [] { return std::make_unique<ActAtFrame>(5, [](Runtime&) { std::raise(SIGTERM); }); }, 0},
        {"SIGINT",
         [] { return std::make_unique<ActAtFrame>(5, [](Runtime&) { std::raise(SIGINT); }); }, 0},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.how);
        const q14test::TempDir tmp("quit");
        const fs::path& dir = tmp.path();
        RuntimeOptions o;
        o.headless = o.fast = true;
        o.dataDir = dir.string();
        o.maxSeconds = e.maxSeconds;
        int quits = 0;
        {
            Runtime rt(o);
            rt.world().registerScene("Main", [&](Scene& s) {
                s.createRoot("Probe")->addComponent<QuitCounter>()->quits = &quits;
            });
            if (auto d = e.driver()) rt.setDriver(std::move(d));
            EXPECT_EQ(rt.run("Main"), 0);
            EXPECT_EQ(quits, 1);
        }
        EXPECT_EQ(quits, 1) << "nothing more when the runtime goes";
    }
    // The handlers of the run are gone with it.
    struct sigaction now {};
    sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}
