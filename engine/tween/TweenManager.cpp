/*
 * Keeps a world's tweens in one list, live_, and steps them in afterUpdate. The factory methods
 * build a core, hand it to adopt() for its defaults, clock and list entry, and return a handle to
 * it. Killing marks a core, which stays in the list until the end of the next afterUpdate. The
 * loops here therefore skip killed cores, and also those with a parent, which their sequence
 * drives.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/tween/CallbackTween.h"
#include "engine/tween/PropertyTween.h"
#include "engine/tween/PunchTween.h"
#include "engine/tween/SequenceCore.h"

namespace engine {
namespace {

// Equal when neither orders before the other, so both share one control block. This works without
// locking, even on expired tokens. Two empty tokens also compare equal, which is why kill() tests
// hasTarget first.
bool sameToken(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

TweenManager::TweenManager(World* world) : world_(world ? world : World::current()) {}

TweenManager::~TweenManager() {
    // A core held elsewhere can outlive the manager; marking it makes its handles read as
    // inactive.
    for (auto& c : live_) c->markKilled();
}

TweenManager& TweenManager::of(World& world) {
    if (auto* m = world.system<TweenManager>()) return *m;
    return *world.addSystem<TweenManager>(&world);
}

TweenManager* TweenManager::current() {
    World* w = World::current();
    return w ? &of(*w) : nullptr;
}

// Overwrites ease and loopType, so a factory that wants its own must set them after this call.
// Playing comes last, once the defaults and the clock are in place.
void TweenManager::adopt(const std::shared_ptr<detail::TweenCore>& core, bool autoPlay) {
    core->ease = settings_.defaultEase;
    core->loopType = settings_.defaultLoopType;
    core->time = world_ ? &world_->time() : nullptr;
    live_.push_back(core);
    if (autoPlay) core->play();
}

// type_identity_t keeps the getter and setter out of deduction: T comes from endValue alone, and
// lambdas convert to std::function.
template <TweenValue T>
Tween TweenManager::to(std::type_identity_t<std::function<T()>> getter,
                       std::type_identity_t<std::function<void(T)>> setter, T endValue,
                       float duration) {
    auto core = std::make_shared<detail::PropertyTween<T>>(std::move(getter), std::move(setter),
                                                           endValue, duration);
    adopt(core, settings_.autoPlayTweens);
    return Tween(core);
}

// The template body lives in this file, so each value type is instantiated here. A new type also
// needs its extern declaration and a place in the TweenValue concept.
template Tween TweenManager::to<float>(std::function<float()>, std::function<void(float)>, float,
                                       float);
template Tween TweenManager::to<Vec2>(std::function<Vec2()>, std::function<void(Vec2)>, Vec2,
                                      float);
template Tween TweenManager::to<Vec3>(std::function<Vec3()>, std::function<void(Vec3)>, Vec3,
                                      float);
template Tween TweenManager::to<Color>(std::function<Color()>, std::function<void(Color)>, Color,
                                       float);

Tween TweenManager::punch(std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                          Vec3 amount, float duration, int vibrato, float elasticity) {
    auto core = std::make_shared<detail::PunchTween>(std::move(getter), std::move(setter), amount,
                                                     duration, vibrato, elasticity);
    adopt(core, settings_.autoPlayTweens);
    // Set after adopt(), which would otherwise replace it with the default ease.
    core->ease = Ease::Linear;
    return Tween(core);
}

Tween TweenManager::delayedCall(float seconds, std::function<void()> fn, bool unscaled) {
    auto core = std::make_shared<detail::CallbackTween>(std::move(fn));
    // Set before adopt(), which starts the call at once whatever autoPlayTweens says. A negative
    // delay counts as 0.
    core->delay = seconds > 0 ? seconds : 0;
    core->unscaled = unscaled;
    adopt(core, true);
    return Tween(core);
}

Sequence TweenManager::sequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    adopt(core, settings_.autoPlaySequences);
    return Sequence(core);
}

int TweenManager::kill(const std::weak_ptr<const void>& target, bool complete) {
    int n = 0;
    // Index loop: completing may run callbacks that create tweens.
    for (size_t i = 0; i < live_.size(); ++i) {
        // A copy of the shared_ptr, since a completion callback that creates a tween can
        // reallocate live_ while this core is still in use.
        auto c = live_[i];
        if (c->killed || c->parent || !c->hasTarget || !sameToken(c->target, target)) continue;
        c->kill(complete);
        ++n;
    }
    return n;
}

int TweenManager::killAll(bool complete) {
    int n = 0;
    // The size is read again on each pass, so tweens created by completion callbacks are killed
    // and counted too.
    for (size_t i = 0; i < live_.size(); ++i) {
        auto c = live_[i];
        if (c->killed || c->parent) continue;
        c->kill(complete);
        ++n;
    }
    return n;
}

size_t TweenManager::count() const {
    return static_cast<size_t>(std::count_if(
        live_.begin(), live_.end(), [](const auto& c) { return !c->killed && !c->parent; }));
}

double TweenManager::secondsUntilDue(const World& world) const {
    double due = kNothingDue;
    for (const auto& c : live_) {
        if (c->killed || c->parent || !c->playing) continue;
        // The position includes the delay, so a positive rest means still waiting. With a delay of
        // 2, a position of 0.5 and a time scale of 0.5, the tween is due in 1.5 / 0.5 = 3 real
        // seconds. At scale 0 a waiting scaled tween adds nothing.
        const double left = c->delay - c->position();
        if (left <= 0) return 0;
        const float scale = c->unscaled ? 1.f : world.time().timeScale;
        if (scale > 0) due = std::min(due, left / scale);
    }
    return due;
}

void TweenManager::afterUpdate(World& world) {
    if (!world_) world_ = &world;
    const Time& t = world.time();
    // Index loop: callbacks may create tweens, which then take their first step in this pass.
    // Entries are only removed after the loop, so the raw pointer stays valid meanwhile.
    for (size_t i = 0; i < live_.size(); ++i) {
        detail::TweenCore* c = live_[i].get();
        if (c->killed || c->parent) continue;
        // Tested before the playing check, so paused tweens with an expired target go too, and
        // before advance(), so no step runs for a lost target.
        if (c->targetGone()) {
            c->markKilled();
            continue;
        }
        if (!c->playing) continue;
        double dt = c->unscaled ? t.unscaledDeltaTime : t.deltaTime;
        // The first step after a stamp covers just the time since it, kept within this frame's
        // delta. With a delta of 0.1, a stamp at 9.97 and the clock at 10, the step is 0.03; a
        // stamp at 10 gives 0.
        if (c->stampPending) {
            c->stampPending = false;
            const double since =
                c->unscaled ? t.unscaledTime - c->stampUnscaled : t.time - c->stampScaled;
            dt = std::clamp(since, 0.0, dt);
        }
        c->advance(dt);
        if (!c->killed && c->completed()) c->markKilled();
    }
    // Cores placed in a sequence leave the list here as well.
    std::erase_if(live_, [](const auto& c) { return c->killed || c->parent; });
}

}  // namespace engine
