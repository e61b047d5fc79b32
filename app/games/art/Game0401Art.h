#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/image/Image.h"
#include "engine/render/Sprite.h"

namespace Tamsel::Quillo14 {

namespace art {
class Painter;
}

// The pictures of the clothes-peg game, drawn by code: the colour cards and the pegs, each in
// layers (a plain layer below, a white-and-grey layer the game tints with the piece's colour, a
// plain layer of shine and steel on top), the wooden board behind the cards, the cloth tray the
// pegs lie on and the sky-and-lawn background.
//
// A peg points left: its jaws reach pegJaw units left of its origin, its handles pegHandle to
// the right, and the steel spring sits on the fulcrum between them. Closed, the jaws meet; open,
// they part and the handles touch.
class Game0401Art {
public:
    static constexpr float pixelsPerUnit = 100.f;
    static constexpr float pegJaw = 1.7f;
    // Short enough that a peg laid out farthest right still ends inside the narrowest view.
    static constexpr float pegHandle = 0.3f;
    static constexpr float pegHalfHeight = 0.44f;
    // The card's coloured face, without its white frame.
    static constexpr engine::Vec2 cardSize{3.7f, 1.12f};
    // The background covers the widest and tallest view of the device presets.
    static constexpr engine::Vec2 backgroundSize{17.6f, 26.f};

    enum class Layer {
        Below,   // shadow (and the card's white frame): not tinted
        Tinted,  // white where the piece shows its own colour, grey where it is shaded
        Above,   // shine, and the peg's steel spring: not tinted
    };

    // The peg's origin is the sprite's pivot; `open` is the look while held.
    static std::shared_ptr<engine::Sprite> Peg(bool open, Layer layer);
    // Centred on the card.
    static std::shared_ptr<engine::Sprite> Card(Layer layer);
    // The wooden board behind the cards and the cloth tray under the pegs, `size` world units,
    // centred.
    static std::shared_ptr<engine::Sprite> Board(engine::Vec2 size);
    static std::shared_ptr<engine::Sprite> Tray(engine::Vec2 size);
    static std::shared_ptr<engine::Sprite> Background();

    // A finished piece in its colour, drawn into any picture (the game-select tile, the tutorial
    // card): `at` is where the peg's origin or the card's centre goes, `scale` painter pixels per
    // design pixel (100 a unit), `angleDeg` turns the peg counter-clockwise as the world does.
    static void DrawPeg(art::Painter& p, engine::Vec2 at, float scale, float angleDeg,
                        engine::Color color, bool open);
    static void DrawCard(art::Painter& p, engine::Vec2 at, float scale, engine::Color color);

    // The raw pictures of a peg's layer (tests look at them).
    static engine::Image PegImage(bool open, Layer layer);

    // The game as the game-select tile and the tutorial card show it, in the square (x, y, size)
    // of a painter.
    static void DrawPicture(art::Painter& p, float x, float y, float size);
};

}  // namespace Tamsel::Quillo14
