/*
 * Moves the mask's alpha cutoff along one shared table of steps, one entry per frame, showing from
 * the front and hiding from the back; a mask that disappears midway ends the routine.
 */
#include "app/games/FigAnimation.h"

#include <iterator>

void FigAnimation::ShowShadows() {
    if (!mask || mask->alphaCutoff() == 0.f) return;
    startRoutine(_ShowShadows());
}

void FigAnimation::HideShadows() {
    if (!mask || mask->alphaCutoff() == 1.f) return;
    startRoutine(_HideShadows());
}

engine::Routine FigAnimation::_ShowShadows() {
    for (size_t i = 0; i < std::size(steps); ++i) {
        if (i > 0) co_await engine::NextFrame();
        if (!mask) co_return;
        mask->setAlphaCutoff(steps[i]);
    }
}

engine::Routine FigAnimation::_HideShadows() {
    for (size_t i = 0; i < std::size(steps); ++i) {
        if (i > 0) co_await engine::NextFrame();
        if (!mask) co_return;
        mask->setAlphaCutoff(steps[std::size(steps) - 1 - i]);
    }
}
