#pragma once
#include <vector>

#include "app/ui/UguiCanvas.h"
#include "engine/tween/Sequence.h"

namespace engine::ui {
class RectTransform;
}

namespace Tamsel::Quillo14 {

// The loading layer: the pieces of its label hop up one after the other while it is shown.
class UguiCanvasLoading : public UguiCanvas {
public:
    static constexpr int kWavePieces = 8;
    static constexpr float kHop = 15.f;
    static constexpr float kHopHalfSeconds = 0.15f;
    static constexpr float kPieceStagger = 0.13f;
    static constexpr float kLeadIn = 0.2f;
    static constexpr int kCycles = 1000;

    // The pieces of the label (at least eight; resting anchored y 0).
    std::vector<engine::Ref<engine::ui::RectTransform>> Words;
    // The looping wave, built before the first frame and started by Show().
    engine::Sequence seq;

    void start() override;
    void Show() override;
    void Hide() override;
};

}  // namespace Tamsel::Quillo14
