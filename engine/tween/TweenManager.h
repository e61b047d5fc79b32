#pragma once
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSettings.h"

namespace engine {

class World;
namespace detail {
class TweenCore;
}

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Vec3> ||
    std::same_as<T, Color>;

// Runs every live tween, sequence and delayed call of a world once per frame, after the per-frame
// hooks and routines, on scaled time (or unscaled time where a tween asks for it). Completed and
// killed tweens are discarded. Add it with world.addSystem<TweenManager>() or let of() add it.
class TweenManager : public System {
public:
    explicit TweenManager(World* world = nullptr);  // null: World::current()
    ~TweenManager() override;

    // The manager of `world`, added on first use.
    static TweenManager& of(World& world);
    // The manager of World::current(), added on first use; null when there is no world.
    static TweenManager* current();

    // Back to the default settings (tweens start by themselves, sequences wait, out-quad).
    void init(const TweenSettings& settings = {}) { settings_ = settings; }
    const TweenSettings& settings() const { return settings_; }
    TweenSettings& mutableSettings() { return settings_; }

    // A tween of a property through its getter and setter, from its value when the tween begins
    // to `endValue` (an offset with setRelative()). Nothing else cancels it: two tweens of one
    // property run side by side, the later one applied last.
    template <TweenValue T>
    Tween to(std::type_identity_t<std::function<T()>> getter,
             std::type_identity_t<std::function<void(T)>> setter, T endValue, float duration);
    // An oscillation of a Vec3 property around its value at the begin: `vibrato` swings,
    // alternately toward `amount` and back (back swings at `elasticity` of the forward reach),
    // shrinking linearly to nothing and ending exactly at that value. Linear ease unless set.
    Tween punch(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 amount,
                float duration, int vibrato = 10, float elasticity = 1);
    // Calls fn once after `seconds`. Always starts by itself.
    Tween delayedCall(float seconds, std::function<void()> fn, bool unscaled = false);
    Sequence sequence();

    // Kills the tweens and sequences whose target is this token; returns how many.
    int kill(const std::weak_ptr<const void>& target, bool complete = false);
    int killAll(bool complete = false);
    // Live tweens, sequences and delayed calls not placed in a sequence.
    size_t count() const;

    void afterUpdate(World& world) override;
    // Busy while a tween or sequence plays; one still in its delay (a delayed call) is due when
    // the delay ends. Paused ones wait for whatever plays them.
    double secondsUntilDue(const World& world) const override;

private:
    void adopt(const std::shared_ptr<detail::TweenCore>& core, bool autoPlay);

    World* world_ = nullptr;
    TweenSettings settings_;
    std::vector<std::shared_ptr<detail::TweenCore>> live_;
};

extern template Tween TweenManager::to<float>(std::function<float()>, std::function<void(float)>,
                                              float, float);
extern template Tween TweenManager::to<Vec2>(std::function<Vec2()>, std::function<void(Vec2)>, Vec2,
                                             float);
extern template Tween TweenManager::to<Vec3>(std::function<Vec3()>, std::function<void(Vec3)>, Vec3,
                                             float);
extern template Tween TweenManager::to<Color>(std::function<Color()>, std::function<void(Color)>,
                                              Color, float);

}  // namespace engine
