#pragma once
#include "engine/tween/TweenHandle.h"

namespace engine {

// A single tween or delayed call, made by TweenManager (or TransformTweens).
class Tween : public TweenHandle<Tween> {
public:
    Tween() = default;

    // The end value is an offset added to the start value (taken when the tween begins).
    Tween& setRelative(bool on = true) {
        return edit([&](detail::TweenCore& c) { c.relative = on; });
    }

private:
    friend class TweenManager;
    friend class Sequence;
    explicit Tween(std::weak_ptr<detail::TweenCore> c) : TweenHandle(std::move(c)) {}
};

}  // namespace engine
