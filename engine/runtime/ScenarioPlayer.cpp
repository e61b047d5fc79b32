#include "engine/runtime/ScenarioPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/World.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {
// Frames land on multiples of 1/60 s only up to float rounding.
constexpr double kSlack = 1e-4;
double now(Runtime& rt) {
    return rt.world().time().realtimeSinceStartup;
}
}  // namespace

ScenarioPlayer::ScenarioPlayer(Scenario scenario, std::string name)
    : scenario_(std::move(scenario)), name_(std::move(name)) {}

// Reports the failure as name:line: message and marks the run finished. It always returns false,
// so begin can return its result directly.
bool ScenarioPlayer::fail(const ScenarioCommand& c, const std::string& message, int exitCode) {
    std::fprintf(stderr, "%s:%d: %s\n", name_.c_str(), c.line, message.c_str());
    exitCode_ = exitCode;
    finished_ = true;
    return false;
}

bool ScenarioPlayer::begin(Runtime& rt, const ScenarioCommand& c) {
    using K = ScenarioCommand::Kind;
    switch (c.kind) {
        case K::Wait:
        case K::WaitFor:
            startedAt_ = now(rt);
            duration_ = c.seconds;
            return true;
        case K::Tap:
            from_ = to_ = {c.x1, c.y1};
            duration_ = 0;
            pressed_ = false;
            return true;
        case K::Drag:
            from_ = {c.x1, c.y1};
            to_ = {c.x2, c.y2};
            duration_ = c.seconds;
            pressed_ = false;
            return true;
        case K::TapObject:
        case K::DragObject: {
            auto centre = rt.objectScreenCentre(c.text);
            if (!centre) return fail(c, "no active object at '" + c.text + "'");
            from_ = *centre;
            to_ = c.kind == K::TapObject ? *centre : Vec2{c.x2, c.y2};
            duration_ = c.kind == K::TapObject ? 0 : c.seconds;
            pressed_ = false;
            return true;
        }
        case K::Screen: {
            std::string why;
            if (!rt.saveScreenshot(c.text, &why))
                return fail(c, "cannot write screenshot '" + c.text + "': " + why, kWriteFailed);
            return true;
        }
        case K::DumpPrefs:
        case K::DumpScene:
        case K::DumpLog: {
            std::string why;
            bool written = c.kind == K::DumpPrefs   ? rt.dumpPrefs(c.text, &why)
                           : c.kind == K::DumpScene ? rt.dumpScene(c.text, &why)
                                                    : rt.dumpLog(c.text, &why);
            if (!written) return fail(c, "cannot write '" + c.text + "': " + why, kWriteFailed);
            return true;
        }
        case K::Clock:
            rt.world().wallClock().moveBy(
                std::chrono::milliseconds(static_cast<int64_t>(c.seconds * 3600000.0)));
            return true;
        case K::Pause:
            rt.world().applicationPause(true);
            return true;
        case K::Resume:
            rt.world().applicationPause(false);
            return true;
        case K::Back:
            rt.pressBack();
            return true;
        case K::Quit:
            rt.quit(0);  // the runtime runs the quit hooks as the run ends
            finished_ = true;
            return true;
    }
    return true;
}

double ScenarioPlayer::secondsUntilDue(const Runtime& rt) const {
    const auto& cmds = scenario_.commands();
    if (finished_ || !active_ || index_ >= cmds.size() ||
        cmds[index_].kind != ScenarioCommand::Kind::Wait)
        return 0;
    return std::max(0.0, startedAt_ + duration_ - kSlack - rt.world().time().realtimeSinceStartup);
}

bool ScenarioPlayer::beforeFrame(Runtime& rt) {
    using K = ScenarioCommand::Kind;
    const auto& cmds = scenario_.commands();
    while (!finished_) {
        if (!active_) {
            if (index_ >= cmds.size()) {
                finished_ = true;
                break;
            }
            if (!begin(rt, cmds[index_])) return false;
            if (finished_) return false;
            active_ = true;
        }
        const ScenarioCommand& c = cmds[index_];
        bool pointer = c.kind == K::Tap || c.kind == K::Drag || c.kind == K::TapObject ||
                       c.kind == K::DragObject;
        if (pointer) {
            if (!pressed_) {
                rt.pointerDown(from_.x, from_.y);
                pressed_ = true;
                startedAt_ = now(rt);
                return true;  // the press gets a frame of its own
            }
            if ((c.kind == K::Drag || c.kind == K::DragObject) && !reachedEnd_) {
                // One move a frame along the line, placed by the time gone since the press; the
                // last one lands on the end point.
                double t = duration_ > 0 ? std::min(1.0, (now(rt) - startedAt_) / duration_) : 1.0;
                if (t >= 1.0 - kSlack / std::max(duration_, 1e-3)) t = 1.0;
                Vec2 p = lerp(from_, to_, static_cast<float>(t));
                rt.pointerMove(p.x, p.y);
                reachedEnd_ = t >= 1.0;
                return true;
            }
            rt.pointerUp(to_.x, to_.y);
            active_ = false;
            reachedEnd_ = false;
            ++index_;
            return true;  // the release gets its frame too
        }
        if (c.kind == K::Wait && now(rt) < startedAt_ + duration_ - kSlack) return true;
        // A wait on a condition (an object shown once the network answered, say), bounded.
        if (c.kind == K::WaitFor && !rt.objectScreenCentre(c.text)) {
            if (now(rt) < startedAt_ + duration_ - kSlack) return true;
            return fail(
                c, "no active object at '" + c.text + "' after " + std::to_string(c.seconds) + " s",
                kWaitFailed);
        }
        // Instant commands: go straight on to the next one in the same frame.
        active_ = false;
        ++index_;
    }
    return false;
}

}  // namespace engine
