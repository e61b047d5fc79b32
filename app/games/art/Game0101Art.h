#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/image/Image.h"
#include "engine/render/Sprite.h"

namespace Tamsel::Quillo14 {
namespace art {
class Painter;
}

// The pictures of the box-filling game, drawn by code: four chips a child tells apart by colour
// and by shape (a red ball, a blue block, a yellow star, a green triangle, each with a face), the
// toy box, the play mat under the spring area and the sky-and-meadow background. Each picture
// is painted when a scene asks for it and shared while any scene shows it.
class Game0101Art {
public:
    // World units at 100 pixels a unit, as the main camera draws the 1080 × 1920 design.
    static constexpr float pixelsPerUnit = 100.f;
    // A chip's body across; its picture has a margin for the shadow around it.
    static constexpr float chipSize = 1.66f;
    static constexpr float chipPictureSize = 1.88f;
    // The box walls around the box's inner rectangle.
    static constexpr float wallThickness = 0.4f;
    static constexpr float floorThickness = 0.46f;
    // The background covers the widest and tallest view of the device presets.
    static constexpr engine::Vec2 backgroundSize{17.6f, 26.f};

    // kind 0 to 3; any other kind draws as 0.
    static std::shared_ptr<engine::Sprite> Chip(int kind);
    // The box around an inner rectangle of `inner` world units, in parts: the back panel (smooth,
    // so painted at half scale) and three strips of the walls, which go in front of it. Every
    // part's pivot is the centre of that inner rectangle, so all stand at the box's position.
    struct BoxPart {
        const char* name;
        std::shared_ptr<engine::Sprite> sprite;
        bool back;
    };
    static std::vector<BoxPart> Box(engine::Vec2 inner);
    // The soft mat the chips pop up on, `size` world units.
    static std::shared_ptr<engine::Sprite> Mat(engine::Vec2 size);
    static std::shared_ptr<engine::Sprite> Background();

    // A chip `size` pixels across centred on `centre`, as the game shows it (for the pictures of
    // the game elsewhere: its game-select tile and tutorial).
    static void DrawChip(art::Painter& p, int kind, engine::Vec2 centre, float size);

    // The raw pictures (tests look at them).
    static engine::Image ChipImage(int kind);

    // The game as the game-select tile and the tutorial card show it, in the square (x, y, size)
    // of a painter.
    static void DrawPicture(art::Painter& p, float x, float y, float size);
};

}  // namespace Tamsel::Quillo14
