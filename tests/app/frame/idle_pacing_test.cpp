// Idle pacing on the virtual clock: a scripted run of the app where the frames in which
// nothing moves and nothing is due are skipped behaves as the run with every frame drawn. Same
// screens at the same times, same sounds at the same audio-clock times, same play time.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "FrameAppWorld.h"
#include "app/core/GameController.h"
#include "app/games/Draggable.h"
#include "app/games/Game0101.h"
#include "engine/audio/AudioStart.h"
#include "engine/image/Image.h"
#include "engine/runtime/IdlePacing.h"

using namespace Tamsel::Quillo14;

namespace {

struct Outcome {
    std::vector<engine::Image> screens;
    std::vector<engine::AudioStart> sounds;
    std::vector<float> playTimes;
    int frames = 0;
};

// What a finger does at a time of the run: press and release on a UI object, or a drag of
// `seconds` between two world points.
struct Touch {
    double at;
    std::string scene, path;  // a UI object, or empty for a drag
    engine::Vec2 from, to;
    double seconds = 0;
};

Outcome play(bool idlePacing) {
    FrameAppWorld app;
    Outcome out;
    if (!app.start()) return out;
    engine::World& w = *app.world;
    const double f = 1.0 / 60;
    auto now = [&] { return w.time().realtimeSinceStartup; };
    auto game = [&] { return app.controllerIn<Game0101>("Game0101", "GameController"); };
    auto chipAt = [&](int index) -> engine::Vec2 {
        Game0101* g = game();
        int i = 0;
        for (const auto& c : g->freeArea->children())
            if (auto* d = c->getComponent<Draggable>(); d && i++ == index)
                return d->transform().position().xy();
        return {};
    };
    const engine::Vec2 box{0.f, 4.5f - Draggable::liftY};
    // The run: the title, the game select, the box game with two chips dropped and a long
    // look at the board, the end button with its clip, back to the game select, then still.
    std::vector<Touch> touches = {
        {3.0, "Title", "TitleController/Canvas/CanvasTitle/ButtonStart", {}, {}, 0},
        {6.0, "Title", "TitleController/Canvas/CanvasGameSelect/ButtonGame0101", {}, {}, 0},
        {11.0, "", "", {}, box, 0.4},
        {12.5, "", "", {}, box, 0.4},
    };
    const std::vector<double> looks = {2.5, 5.5, 10.5, 14.0, 25.0, 44.0, 46.5, 52.0, 60.0};
    const double endAt = 44.5, stop = 60.5;
    size_t nextTouch = 0, nextLook = 0;
    bool ended = false;
    auto step = [&] {
        w.step();
        ++out.frames;
    };
    while (now() < stop - 1e-6) {
        // Everything the script does happens before a frame, as a driver's steps do.
        if (nextLook < looks.size() && now() >= looks[nextLook] - 1e-6) {
            out.screens.push_back(app.render->captureScreen());
            if (Game0101* g = game()) out.playTimes.push_back(g->playTime);
            ++nextLook;
        }
        if (!ended && now() >= endAt - 1e-6) {
            if (Game0101* g = game(); g && g->buttonEnd)
                app.events->down(0, app.uiCentre(*g->buttonEnd.get()),
                                 engine::PointerButton::Touch),
                    app.events->up(0, app.uiCentre(*g->buttonEnd.get()));
            ended = true;
        }
        if (nextTouch < touches.size() && now() >= touches[nextTouch].at - 1e-6) {
            Touch& t = touches[nextTouch++];
            if (!t.path.empty()) {
                if (engine::GameObject* g = app.find(t.scene, t.path)) {
                    app.events->down(0, app.uiCentre(*g), engine::PointerButton::Touch);
                    app.events->up(0, app.uiCentre(*g));
                }
            } else if (game()) {
                const engine::Vec2 a = app.screenOf(chipAt(static_cast<int>(nextTouch))),
                                   b = app.screenOf(t.to);
                app.events->down(0, a, engine::PointerButton::Touch);
                step();
                const int n = static_cast<int>(t.seconds / f);
                for (int i = 1; i <= n; ++i) {
                    app.events->move(0, a + (b - a) * (static_cast<float>(i) / n));
                    step();
                }
                app.events->up(0, b);
            }
        }
        step();
        if (!idlePacing) continue;
        // The script is a driver too: its next step is due like a timer.
        double due = w.secondsUntilDue();
        double next = stop;
        if (nextTouch < touches.size()) next = std::min(next, touches[nextTouch].at);
        if (nextLook < looks.size()) next = std::min(next, looks[nextLook]);
        if (!ended) next = std::min(next, endAt);
        due = std::min(due, std::max(0.0, next - now()));
        if (const int skip = engine::IdlePacing::framesToSkip(due, static_cast<float>(f))) {
            w.virtualClock()->advance(skip * static_cast<double>(static_cast<float>(f)));
            w.resumeAfterIdle();
        }
    }
    out.sounds = app.audio->starts();
    return out;
}

TEST(IdlePacing, AScriptedRunSkippingIdleFramesBehavesAsOneDrawingEveryFrame) {
    const Outcome every = play(false);
    const Outcome idle = play(true);
    ASSERT_EQ(every.screens.size(), 9u);
    ASSERT_EQ(idle.screens.size(), every.screens.size());
    for (size_t i = 0; i < every.screens.size(); ++i) {
        const engine::Image &a = every.screens[i], &b = idle.screens[i];
        ASSERT_EQ(a.width(), b.width());
        ASSERT_EQ(a.height(), b.height());
        EXPECT_TRUE(std::equal(a.data(), a.data() + a.width() * a.height() * 4, b.data()))
            << "screen " << i;
    }
    ASSERT_EQ(idle.sounds.size(), every.sounds.size());
    for (size_t i = 0; i < every.sounds.size(); ++i) {
        EXPECT_EQ(idle.sounds[i].clip, every.sounds[i].clip) << i;
        EXPECT_NEAR(idle.sounds[i].time, every.sounds[i].time, 1e-6) << every.sounds[i].clip;
    }
    ASSERT_EQ(idle.playTimes.size(), every.playTimes.size());
    for (size_t i = 0; i < every.playTimes.size(); ++i)
        EXPECT_NEAR(idle.playTimes[i], every.playTimes[i], 1e-3) << i;
    // The run had sound, a game played past the clip's threshold, and long still stretches.
    EXPECT_GT(every.sounds.size(), 5u);
    ASSERT_FALSE(every.playTimes.empty());
    EXPECT_GT(every.playTimes.back(), 30.f);
    EXPECT_LT(idle.frames, every.frames / 2);
}

}  // namespace
