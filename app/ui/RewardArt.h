#pragma once
#include <memory>

#include "engine/image/Image.h"

namespace engine {
class FrameClip;
}

namespace Tamsel::Quillo14 {

// The reward pictures, drawn by our own code: the well-done mark ("hanamaru", a red spiral
// circle ringed by flower petals) as a short clip in which the pen draws the mark and a flare
// bursts at its rim, and the two stamps (plain and "great") in Japanese and English wordings.
class RewardArt {
public:
    // The mark's clip: square frames, painted as they come due while it plays.
    static constexpr int kMarkSize = 432;
    static constexpr double kMarkFrameRate = 24;
    static constexpr int kMarkFrames = 42;  // 1.75 s: pen 1.2 s, then the flare
    // Stamp pictures are square.
    static constexpr int kStampSize = 512;

    // One clip shared by every scene that holds it.
    static std::shared_ptr<engine::FrameClip> HanamaruClip();
    // Frame `index` of the mark (0 .. kMarkFrames − 1), straight RGBA.
    static engine::Image HanamaruFrame(int index);
    // How much of the pen stroke is drawn at frame `index`, 0..1.
    static float HanamaruStrokeProgress(int index);

    static engine::Image StampPicture(bool great, bool japanese);

    // The mark's caption: a ribbon with "よくできました！" or "Great job!", kCaptionWidth ×
    // kCaptionHeight.
    static constexpr int kCaptionWidth = 640, kCaptionHeight = 160;
    static engine::Image CaptionPicture(bool japanese);
    // The pieces of the great stamp's burst: kBurstKinds stars and confetti, kBurstSize square.
    static constexpr int kBurstKinds = 6, kBurstSize = 64;
    static engine::Image BurstPiece(int kind);
};

}  // namespace Tamsel::Quillo14
