#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class CanvasGroup;
class RawImage;
class RectTransform;
}  // namespace engine::ui

namespace Tamsel::Quillo14 {

// The well-done mark's caption ("よくできました！"): part of the authored mark, it pops in below
// the mark as the pen finishes, and rests hidden whenever the mark is not shown.
class MarkCaption : public engine::Component {
public:
    // After the mark shows: the pen's remaining second, then the pop.
    static constexpr float kAfterReveal = 1.0f;
    static constexpr float kPopSeconds = 0.25f;

    engine::Ref<engine::ui::RawImage> mark;
    engine::Ref<engine::ui::CanvasGroup> group;
    engine::Ref<engine::ui::RectTransform> rect;

    void update() override;

private:
    float shown_ = -1;  // seconds the mark has shown; below 0 while it is hidden
};

}  // namespace Tamsel::Quillo14
