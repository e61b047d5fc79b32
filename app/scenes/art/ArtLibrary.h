#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace Tamsel::Quillo14::art {

class Painter;

// The app's pictures, drawn by our own code the first time they are asked for and shared
// afterwards (every world of a run uses the same sprites). Sizes are in canvas units of the
// 1080 × 1920 design unless a function says otherwise; pictures drawn at half size say so.
using SpritePtr = std::shared_ptr<engine::Sprite>;

// A sprite drawn once under `key` by `draw` on a width × height painter.
SpritePtr cached(const std::string& key, int width, int height,
                 const std::function<void(Painter&)>& draw);

// ---- title and game select
SpritePtr Sky();                  // vertical gradient, stretched over the screen
SpritePtr Hills();                // 1080 × 560, bottom of the screen
SpritePtr Sun();                  // 360 × 360
SpritePtr Cloud();                // 420 × 220
SpritePtr Mascot();               // 440 × 380
SpritePtr TitleLogo(bool ja);     // 1000 × 420
SpritePtr StartButton(bool ja);   // 640 × 250
SpritePtr BackButton();           // 190 × 200
SpritePtr EndButton(bool ja);     // 440 × 190
SpritePtr SelectHeader(bool ja);  // 900 × 200
// One big button per game with a picture of it, 420 × 420 (names "Game0101" … "Game0401").
SpritePtr GameButton(const std::string& game);
// The same picture alone, 800 × 800 (the stand-in game screen shows it in the world).
SpritePtr GamePicture(const std::string& game);
// A soft backdrop per game, 540 × 960 (half size).
SpritePtr GameBackdrop(const std::string& game);

// ---- layers of the main scene
SpritePtr Curtain();      // the curtain's gradient, stretched over the screen
SpritePtr CurtainDots();  // 1500 × 2400 at half size: covers every screen shape unstretched
// The loading label, one sprite per piece (eight), 130 × 150 each.
std::vector<SpritePtr> LoadingPieces(bool ja);
// The texts of the loading label, one string per piece.
std::vector<std::string> LoadingWords(bool ja);

// Draws the picture of `game` into the square (x, y, size) of the painter.
void drawGamePicture(Painter& p, const std::string& game, float x, float y, float size);

}  // namespace Tamsel::Quillo14::art
