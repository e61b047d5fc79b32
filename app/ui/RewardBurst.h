#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class CanvasGroup;
class RectTransform;
}  // namespace engine::ui

namespace Tamsel::Quillo14 {

// Stars and confetti bursting out from under the great stamp as it lands: each piece flies from
// the centre to its own end point, turning, and fades out, all within the stamp's sequence, so the
// burst is over when the stamp's echo is.
class RewardBurst : public engine::Component {
public:
    static constexpr float kDelay = 0.2f;  // the stamp lands
    static constexpr float kFlySeconds = 0.8f;

    struct Piece {
        engine::Ref<engine::ui::RectTransform> rect;
        engine::Ref<engine::ui::CanvasGroup> group;
        engine::Vec2 to;  // where it ends, canvas units from the centre
        float spin = 0;   // degrees over the flight
    };
    // Set by the builder; pieces rest invisible at the centre.
    std::vector<Piece> pieces;

    void Play();
    bool playing() const { return playing_; }

    void update() override;

private:
    void pose(float t);
    float elapsed_ = 0;
    bool playing_ = false;
};

}  // namespace Tamsel::Quillo14
