#pragma once
#include <algorithm>

namespace Tamsel::Quillo14 {

// Where a finger that shows a drag is at time t of its gesture: it presses down (the piece it
// carries appearing), carries it along the path, lets go, then lifts away while the hand and the
// piece fade. The tutorial card's hand and the idle hint both move by it.
struct DragGesturePose {
    struct Timing {
        float press, drag, letGo, lift;  // seconds of each phase
        bool handFadesIn = false;        // the hand appears during the press (else it is there)
    };

    float along = 0;    // how far along the path, 0 … 1, eased in and out
    float press = 0;    // 0 up … 1 pressed
    float hand = 1;     // the hand's alpha
    float carried = 0;  // the carried piece's alpha

    static DragGesturePose At(float t, const Timing& g) {
        DragGesturePose p;
        if (t < g.press) {
            p.press = t / g.press;
            if (g.handFadesIn) p.hand = std::min(1.f, t / (g.press * 0.5f));
            p.carried = p.press;
        } else if (t < g.press + g.drag) {
            const float d = std::clamp((t - g.press) / g.drag, 0.f, 1.f);
            p.along = d * d * (3 - 2 * d);
            p.press = 1;
            p.carried = 1;
        } else if (t < g.press + g.drag + g.letGo) {
            p.along = 1;
            p.press = 1 - (t - g.press - g.drag) / g.letGo;
            p.carried = 1;
        } else {
            const float f = std::clamp((t - g.press - g.drag - g.letGo) / g.lift, 0.f, 1.f);
            p.along = 1;
            p.hand = 1 - f;
            p.carried = 1 - f;
        }
        return p;
    }
};

}  // namespace Tamsel::Quillo14
