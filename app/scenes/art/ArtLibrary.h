#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace Tamsel::Quillo14::art {

class Painter;

// The app's pictures, drawn by our own code when they are asked for and shared while anything
// holds them (every world of a run uses the same sprites); once the last scene showing one
// unloads, its memory goes, and the next scene to ask draws it again. Sizes are in canvas
// units of the 1080 × 1920 design unless a function says otherwise; pictures drawn at half size
// say so.
using SpritePtr = std::shared_ptr<engine::Sprite>;

// A sprite drawn under `key` by `draw` on a width × height painter, at `scale` texture pixels
// per drawing pixel (below 1 for smooth art: the sprite keeps its size and is drawn back up).
SpritePtr cached(const std::string& key, int width, int height,
                 const std::function<void(Painter&)>& draw, float scale = 1.f);
// Any sprite made by `make`, shared under `key` the same way.
SpritePtr cachedSprite(const std::string& key, const std::function<SpritePtr()>& make);

// ---- title and game select
SpritePtr Sky();     // vertical gradient, stretched over the screen
SpritePtr Hills();   // 1080 × 560, bottom of the screen
SpritePtr Sun();     // 360 × 360
SpritePtr Cloud();   // 420 × 220
SpritePtr Mascot();  // 440 × 380
// The mascot's drawing in the 440 × 380 box at the drawing's origin (the app's icon uses it).
void drawMascot(Painter& p);
SpritePtr TitleLogo(bool ja);     // 1000 × 420
SpritePtr StartButton(bool ja);   // 640 × 250
SpritePtr BackButton();           // 190 × 200
SpritePtr EndButton(bool ja);     // 440 × 190
SpritePtr SelectHeader(bool ja);  // 700 × 200
// One big button per game with a picture of it, 420 × 420 (names "Game0101" … "Game0401").
SpritePtr GameButton(const std::string& game);

// ---- layers of the main scene
SpritePtr Curtain();  // the curtain's gradient, stretched over the screen
// One tile of the curtain's dots, drawn at half scale; tiles laid side by side join seamlessly.
inline constexpr engine::Vec2 kCurtainTile{600, 1140};
SpritePtr CurtainDots();
// The loading label, one sprite per piece (eight), 130 × 150 each.
std::vector<SpritePtr> LoadingPieces(bool ja);
// The texts of the loading label, one string per piece.
std::vector<std::string> LoadingWords(bool ja);

// Draws the picture of `game` into the square (x, y, size) of the painter.
void drawGamePicture(Painter& p, const std::string& game, float x, float y, float size);

}  // namespace Tamsel::Quillo14::art
