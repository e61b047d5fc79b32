#include "app/ui/QuietLife.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Tamsel::Quillo14 {

namespace {
constexpr float kTwoPi = 6.2831853f;
constexpr double kPoseSlack = 1e-3;  // of a pose's interval
}  // namespace

void QuietLife::add(engine::ui::RectTransform& rect, Motion motion, float amount, float period,
                    float phase, engine::ui::CanvasGroup* layer, engine::ui::Graphic* graphic) {
    Mover m;
    m.rect = &rect;
    m.graphic = graphic;
    m.layer = layer;
    m.motion = motion;
    m.amount = amount;
    // pose divides by the period, so zero or less becomes one second.
    m.period = period > 0 ? period : 1;
    m.phase = phase;
    m.restPos = rect.anchoredPosition();
    if (motion == Motion::Blink && graphic) graphic->setEnabled(false);
    movers_.push_back(m);
}

void QuietLife::update() {
    if (!clock_.tick(world())) {
        if (!atRest_)
            for (Mover& m : movers_) pose(m, 0, true);
        atRest_ = true;
        return;
    }
    const bool waking = atRest_;
    atRest_ = false;
    t_ += world().time().unscaledDeltaTime;
    // Poses fall on frame times (twenty a second, sixty frames): a little ahead of the pose's
    // time counts as there, so a frame's rounding never moves a pose to the next frame.
    const double index = std::floor(t_ * kPosesPerSecond + kPoseSlack);
    const float at = static_cast<float>(index / kPosesPerSecond);
    // A frame is asked for when the next pose comes due, not in every frame between poses.
    world().requestFrameIn((index + 1 - kPoseSlack) / kPosesPerSecond - t_);
    if (at == posedAt_ && !waking) return;
    posedAt_ = at;
    for (Mover& m : movers_) {
        if (m.layer && m.layer->alpha() <= 0) continue;
        pose(m, at, false);
    }
}

void QuietLife::pose(Mover& m, float t, bool rest) const {
    if (!m.rect) return;
    const float wave = rest ? 0.f : std::sin(kTwoPi * (t / m.period + m.phase));
    switch (m.motion) {
        case Motion::Bob:
            // Whole canvas units: a still picture between steps, no shimmer of half pixels.
            m.rect->setAnchoredPosition(m.restPos + engine::Vec2{0, std::round(m.amount * wave)});
            break;
        case Motion::Drift:
            m.rect->setAnchoredPosition(m.restPos + engine::Vec2{std::round(m.amount * wave), 0});
            break;
        case Motion::Breathe: {
            // With an amount of 0.03 and a wave of 0.5, the offset 0.015 is three steps, giving a
            // scale of 1.015.
            const float s = 1 + std::round(m.amount * wave / kScaleStep) * kScaleStep;
            m.rect->transform().setLocalScale({s, s, 1});
            break;
        }
        case Motion::Blink:
            if (m.graphic) {
                // Seconds into the current period: with period 4, phase 0 and t at 8.1 this is
                // 0.1, so an amount of 0.15 still shows the graphic.
                const float into = std::fmod(t / m.period + m.phase, 1.f) * m.period;
                m.graphic->setEnabled(!rest && into < m.amount);
            }
            break;
    }
}

}  // namespace Tamsel::Quillo14
