#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class RectTransform;
}

namespace Tamsel::Quillo14 {

// The scene of one growth stage: a window opens on the figure as it was, the figure swells,
// then swaps to its grown form with a pop (levels 5 and 7 add a late flourish). The window
// (`mask`) grows from a tenth to full size while its content (`inner`) is counter-scaled, so the
// figure keeps its size on screen and is only uncovered. Children of `inner` by path: "Before",
// "After", "After/c", "After/d", and "After/d2" (level 5), "After/e", "After/e2" (level 7).
class GlowthAnimation : public engine::Component {
public:
    static constexpr float kStartScale = 0.1f;
    static constexpr float kDefaultFigScale = 1.5f;

    engine::Ref<engine::ui::RectTransform> mask;
    engine::Ref<engine::ui::RectTransform> inner;
    float scale = kStartScale;
    float defaultFigScale = kDefaultFigScale;

    void awake() override;
    void onEnable() override;
    void update() override;

    // Plays the scene of level `type` (1 to 7); completeHandler (may be empty) runs when it is
    // over: at 3.5 s, or at 5.0 s for level 5 and 5.3 s for level 7.
    void Animation(int type, std::function<void()> completeHandler);

private:
    engine::GameObject* part(const char* path) const;
    void applyScale();
};

}  // namespace Tamsel::Quillo14
