#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace Tamsel::Quillo14 {

namespace art {
class Painter;
}

// The pictures of the shape-matching games, drawn by code from the shapes of Game02Shapes at
// 100 pixels a world unit: each piece type's piece, its outline on the board, the two shadows a
// lifted piece casts (a soft drop shadow and a light halo) and the mask that lets them in, the
// board cards and the backgrounds. Painted when a scene asks and shared while shown.
class Game02Art {
public:
    static constexpr float pixelsPerUnit = 100.f;
    // Where the drop shadow lies under a lifted piece (world units).
    static constexpr engine::Vec2 shadowOffset{0.14f, -0.26f};
    // How far the mask reaches past the piece's box on every side (world units).
    static constexpr float maskMargin = 0.5f;
    // The board card: its size and centre (world units).
    static constexpr engine::Vec2 cardSize{10.3f, 7.2f};
    static constexpr engine::Vec2 cardCentre{0.f, 3.4f};
    // The background covers the widest and tallest view of the device presets.
    static constexpr engine::Vec2 backgroundSize{17.6f, 26.f};

    // What a board card shows under its outlines.
    enum class Scenery { Plain, Meadow, Road, Pond };

    static std::shared_ptr<engine::Sprite> Piece(const std::string& type);
    static std::shared_ptr<engine::Sprite> Outline(const std::string& type);
    static std::shared_ptr<engine::Sprite> Shadow(const std::string& type);
    static std::shared_ptr<engine::Sprite> Glow(const std::string& type);
    // Alpha highest in the middle and falling off outward, so stepping the cutoff down from 1
    // lets the shadows grow from the piece's middle.
    static std::shared_ptr<engine::Sprite> Mask(const std::string& type);
    static std::shared_ptr<engine::Sprite> Card(Scenery scenery);
    // "Game0201" or "Game0202".
    static std::shared_ptr<engine::Sprite> Background(const std::string& game);

    // The game-select picture of either game in the square (x, y, size) of the painter: a board
    // being filled, one piece on its way.
    static void DrawPicture(art::Painter& p, const std::string& game, float x, float y, float size);
};

}  // namespace Tamsel::Quillo14
