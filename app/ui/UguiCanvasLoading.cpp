/*
 * Animates the loading label as a looping wave that start() builds once. Show() and Hide() extend
 * the base's versions by running and pausing it.
 */
#include "app/ui/UguiCanvasLoading.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace Tamsel::Quillo14 {

void UguiCanvasLoading::start() {
    auto& tm = engine::TweenManager::of(world());
    engine::Sequence s = tm.sequence();
    s.appendInterval(kLeadIn);
    for (int k = 0; k < kWavePieces; ++k) {
        if (k >= static_cast<int>(Words.size()) || !Words[k]) {
            engine::Log::error("UguiCanvasLoading '{}': word {} is missing", name(), k);
            continue;
        }
        engine::ui::RectTransform& word = *Words[k];
        engine::Sequence hop = tm.sequence();
        hop.appendInterval(kPieceStagger * static_cast<float>(k));
        hop.append(engine::ui::UiTweens::anchorPosY(word, kHop, kHopHalfSeconds)
                       .setEase(engine::Ease::Linear));
        hop.append(engine::ui::UiTweens::anchorPosY(word, 0, kHopHalfSeconds)
                       .setEase(engine::Ease::Linear));
        // Placed at time 0, the hops overlap, and the interval at the head of each sets its turn:
        // piece 3 leaves at 0.39 s, peaks at 0.54 s and lands at 0.69 s.
        s.insert(0, hop);
    }
    s.setLoops(kCycles, engine::LoopType::Restart);
    s.setTarget(gameObject());
    seq = s;
}

void UguiCanvasLoading::Show() {
    UguiCanvas::Show();
    // Hide() may have paused the wave in mid-hop, so each showing starts it from the beginning.
    seq.rewind();
    seq.play();
}

void UguiCanvasLoading::Hide() {
    UguiCanvas::Hide();
    seq.pause();
}

}  // namespace Tamsel::Quillo14
