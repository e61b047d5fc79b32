#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class CanvasGroup;
class RectTransform;
}  // namespace engine::ui

namespace Tamsel::Quillo14 {

class RewardBurst;

// A stamp that drops onto the screen from ten times its size while fading in (0.2 s), then
// leaves a faint echo that swells to 1.5 times and fades out (0.8 s). A plain and a "great"
// variant, each with its own stamp and echo; the two never touch each other's objects.
class Stamp : public engine::Component {
public:
    static constexpr float kDropScale = 10.f;
    static constexpr float kDropSeconds = 0.2f;
    static constexpr float kEchoAlpha = 0.1f;
    static constexpr float kEchoScale = 1.5f;
    static constexpr float kEchoSeconds = 0.8f;

    // Set by the scene. Stamps and echoes rest invisible (alpha 0), echoes at scale 1.
    engine::Ref<engine::ui::CanvasGroup> mainCG;
    engine::Ref<engine::ui::CanvasGroup> afterCG;
    engine::Ref<engine::ui::RectTransform> mainRT;
    engine::Ref<engine::ui::RectTransform> afterRT;
    engine::Ref<engine::ui::CanvasGroup> mainGreatCG;
    engine::Ref<engine::ui::CanvasGroup> afterGreatCG;
    engine::Ref<engine::ui::RectTransform> mainGreatRT;
    engine::Ref<engine::ui::RectTransform> afterGreatRT;
    // Optional: the great stamp's burst of stars and confetti, played with it.
    engine::Ref<RewardBurst> greatBurst;

    // The plain stamp.
    void PlayEffect();
    // The great stamp, with the same motion, and its burst.
    void PlayEffectGreat();

private:
    void Play(engine::ui::CanvasGroup* mainGroup, engine::ui::RectTransform* mainRect,
              engine::ui::CanvasGroup* afterGroup, engine::ui::RectTransform* afterRect);
};

}  // namespace Tamsel::Quillo14
