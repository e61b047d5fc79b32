#pragma once
#include "app/scenes/art/ArtLibrary.h"

namespace Tamsel::Quillo14::art {

// The growing hedgehog of the game select and of the growth layer, in the style of the title's
// mascot. Each stage (0 to 7) is bigger and keeps what it gained before: 1 a sprout, 2 a scarf,
// 3 the sprout in bloom, 4 a star wand, 5 little wings, 6 red boots and a medal, 7 a crown.
// Every picture is kFigureBox × kFigureBox with the feet on the same ground line, so stages
// shown in the same place grow upwards.
inline constexpr int kFigureBox = 480;
SpritePtr GlowthFigure(int stage, bool withWings = true);
// The wings alone, placed as in GlowthFigure (the level-5 flourish rises with them).
SpritePtr GlowthWings(int stage);
// Stars bursting around the figure at the swap, kFigureBox square.
SpritePtr GlowthBurst();
// A golden ring of stars, and a ring of rays, for the last stage's flourish, 700 × 700.
SpritePtr GlowthRing(bool rays);
// The window's frame (760 × 760, a rounded hole 680 wide) and the sky behind the figure.
SpritePtr GlowthWindowFrame();
SpritePtr GlowthWindowSky();
// The words over the window, 900 × 200.
SpritePtr GlowthBanner(bool ja);

}  // namespace Tamsel::Quillo14::art
