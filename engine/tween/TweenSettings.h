#pragma once
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

// Global defaults applied to every tween and sequence when it is created.
struct TweenSettings {
    bool autoPlayTweens = true;      // single tweens start by themselves
    bool autoPlaySequences = false;  // sequences wait for play()
    Ease defaultEase = Ease::OutQuad;
    LoopType defaultLoopType = LoopType::Restart;
};

}  // namespace engine
