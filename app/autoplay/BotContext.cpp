#include "app/autoplay/BotContext.h"

#include <algorithm>
#include <cstdio>

#include "app/autoplay/AdCloser.h"
#include "app/autoplay/DialogAnswerer.h"
#include "app/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/CanvasGroup.h"

namespace Tamsel::Quillo14 {

namespace {
// Every co_await here waits on a named object: g++ 12 destroys some temporaries of a co_await
// expression twice (closures, strings), so none are made there.

// Pixels the finger wobbles by at the end of a drag, and how many wobbles it makes: each one is
// a drag event that brings the piece a good part of the way to the finger.
constexpr float kWiggle = 2.f;
// Must be even: offsets alternate between 2 px and 0, so the last of 14 moves lands exactly on the
// goal.
constexpr int kWiggles = 14;
}  // namespace

// Moves the condition out of the Waiter, so a Waiter with a condition can be awaited only once.
// The deadline counts from here, not from when the Waiter was made; a negative timeout means none.
void BotContext::Waiter::await_suspend(std::coroutine_handle<> h) {
    ctx_.waiting_ = h;
    ctx_.until_ = std::move(until_);
    ctx_.deadline_ = timeout_ >= 0 ? ctx_.now() + timeout_ : -1;
    ctx_.framesLeft_ = minFrames_;
    ctx_.timedOut_ = false;
}

// The frame count runs out first, then the condition is tested, then the deadline. With frames(3)
// the count goes 2, 1, 0 and the third poll resumes. A condition that comes true on the very frame
// of the deadline still counts as success.
void BotContext::poll() {
    if (!waiting_) return;
    if (framesLeft_ > 0) --framesLeft_;
    if (framesLeft_ > 0) return;
    bool ready = !until_ || until_();
    if (!ready && deadline_ >= 0 && now() >= deadline_) timedOut_ = true;
    if (!ready && !timedOut_) return;
    // The slot is emptied before resuming, because the coroutine usually reaches its next wait
    // inside resume() and fills it again; clearing afterwards would lose that wait.
    auto h = std::exchange(waiting_, {});
    until_ = nullptr;
    h.resume();
}

BotContext::Waiter BotContext::frames(int n) {
    return Waiter(*this, nullptr, -1, n < 1 ? 1 : n);
}

// The end is fixed when this is called, not when the result is awaited. It has no deadline, so it
// cannot time out.
BotContext::Waiter BotContext::seconds(double s) {
    const double end = now() + s;
    return Waiter(
        *this, [this, end] { return now() >= end; }, -1, 1);
}

BotContext::Waiter BotContext::until(std::function<bool()> condition, double timeoutSeconds) {
    return Waiter(*this, std::move(condition), timeoutSeconds, 1);
}

double BotContext::now() const {
    return runtime_ ? runtime_->world().time().realtimeSinceStartup : 0.0;
}

// Keeps only the first failure, as later ones tend to follow from it. Nothing is unwound here: the
// running task has to check failed() and return.
void BotContext::fail(const std::string& message) {
    if (failed_) return;
    failed_ = true;
    std::fprintf(stderr, "autoplay: %s (at %.1f s)\n", message.c_str(), now());
}

void BotContext::note(const std::string& message) const {
    std::fprintf(stderr, "autoplay: %s (at %.1f s)\n", message.c_str(), now());
}

engine::GameObject* BotContext::find(const std::string& scenePath) const {
    return runtime_ ? runtime_->findByScenePath(scenePath) : nullptr;
}

std::string BotContext::pathOf(const std::string& scene, const std::string& name) const {
    engine::Scene* s = runtime_ ? runtime_->world().sceneByName(scene) : nullptr;
    if (!s) return {};
    // The first inactive match is only a fallback; the search goes on through the whole scene for
    // an active one.
    engine::GameObject* inactive = nullptr;
    std::function<engine::GameObject*(engine::GameObject*)> search =
        [&](engine::GameObject* g) -> engine::GameObject* {
        if (g->name() == name && !g->destroyRequested()) {
            if (g->activeInHierarchy()) return g;
            if (!inactive) inactive = g;
        }
        for (const auto& c : g->children())
            if (engine::GameObject* hit = search(c.get())) return hit;
        return nullptr;
    };
    for (engine::GameObject* root : s->rootObjects())
        if (engine::GameObject* hit = search(root)) return scene + "/" + hit->path();
    return inactive ? scene + "/" + inactive->path() : std::string();
}

bool BotContext::sceneLoaded(const std::string& name) const {
    return runtime_ && runtime_->world().sceneByName(name) != nullptr;
}

// Not the opposite of hidden(): a panel halfway through a fade, at alpha 0.5, is neither shown nor
// hidden.
bool BotContext::shown(const std::string& scenePath) const {
    engine::GameObject* g = find(scenePath);
    return g && !g->destroyRequested() && g->activeInHierarchy() &&
           engine::ui::CanvasGroup::effectiveAlpha(*g) >= 0.99f &&
           engine::ui::CanvasGroup::groupsAllowInteraction(*g) &&
           engine::ui::CanvasGroup::groupsAllowRaycast(*g);
}

bool BotContext::hidden(const std::string& scenePath) const {
    engine::GameObject* g = find(scenePath);
    return !g || !g->activeInHierarchy() || engine::ui::CanvasGroup::effectiveAlpha(*g) <= 0.01f;
}

bool BotContext::screenClear() const {
    const std::string main = kMainSceneName;
    return hidden(main + "/CanvasTransition") && hidden(main + "/CanvasLoading") &&
           !(runtime_ && AdCloser::covering(*runtime_)) && !DialogAnswerer::inTheWay(*this);
}

std::optional<engine::Vec2> BotContext::centre(const std::string& scenePath) const {
    if (!runtime_) return std::nullopt;
    return runtime_->objectScreenCentre(scenePath);
}

std::optional<engine::Vec2> BotContext::screenOf(engine::Vec3 world) const {
    engine::Camera* cam = runtime_ ? runtime_->mainCamera() : nullptr;
    if (!cam) return std::nullopt;
    engine::Vec3 s = cam->worldToScreenPoint(world);
    return runtime_->events().fromTopLeft({s.x, s.y});  // the flip is its own inverse
}

BotTask BotContext::tap(engine::Vec2 at) {
    runtime().pointerDown(at.x, at.y);
    fingerDown_ = true;
    co_await frames(3);
    runtime().pointerUp(at.x, at.y);
    fingerDown_ = false;
    co_await frames(2);
}

BotTask BotContext::tapWhenShown(std::string scenePath, double timeoutSeconds) {
    const double deadline = now() + timeoutSeconds;
    // Let a panel that just arrived finish sliding in before the finger lands on it; a dialog
    // that opens meanwhile is answered first, and then the wait starts again.
    do {
        Waiter appears = until([this, scenePath] { return shown(scenePath) && screenClear(); },
                               std::max(0.0, deadline - now()));
        if (!co_await appears) {
            fail("'" + scenePath + "' did not show up");
            co_return;
        }
        Waiter settle = seconds(0.7);
        co_await settle;
    } while (!(shown(scenePath) && screenClear()));
    std::optional<engine::Vec2> at = centre(scenePath);
    if (!at) {
        fail("'" + scenePath + "' has no place on the screen");
        co_return;
    }
    BotTask press = tap(*at);
    co_await press;
}

BotTask BotContext::drag(engine::Vec2 from, engine::Vec2 to, int moves) {
    runtime().pointerDown(from.x, from.y);
    fingerDown_ = true;
    co_await frames(2);
    moves = moves < 2 ? 2 : moves;
    for (int i = 1; i <= moves; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(moves);
        t = t * t * (3 - 2 * t);  // a hand speeds up, then slows down near the goal
        engine::Vec2 p = from + (to - from) * t;
        runtime().pointerMove(p.x, p.y);
        co_await frames(1);
    }
    for (int i = 0; i < kWiggles; ++i) {
        engine::Vec2 p = to + engine::Vec2{i % 2 == 0 ? kWiggle : 0.f, 0.f};
        runtime().pointerMove(p.x, p.y);
        co_await frames(1);
    }
    runtime().pointerUp(to.x, to.y);
    fingerDown_ = false;
    co_await frames(2);
}

}  // namespace Tamsel::Quillo14
