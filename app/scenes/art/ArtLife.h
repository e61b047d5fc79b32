#pragma once
#include "app/scenes/art/ArtLibrary.h"

namespace Tamsel::Quillo14::art {

// Pictures of what moves on the quiet screens: the splash's loading mark, the mascot's closed
// eyes. Sizes in canvas units of the 1080 × 1920 design.

// Eight dots in a ring, fading round from the largest, 160 × 160.
SpritePtr LoadingMark();
// The mascot's eyes shut, laid over Mascot() at the same place and size (440 × 380).
SpritePtr MascotBlink();
}  // namespace Tamsel::Quillo14::art
