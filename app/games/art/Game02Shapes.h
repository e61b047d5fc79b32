#pragma once
#include <string>
#include <vector>

#include "app/art/Painter.h"
#include "engine/core/Math.h"

namespace Tamsel::Quillo14 {

// The shapes of the shape-matching games, one per piece type: the simple shapes of Game0201
// (a red circle, a blue triangle, a star...) and the parts of the figures of Game0202 (a roof,
// a wall, a wheel...). Each type has one size and one colour wherever it appears, so a piece
// matches its outline by shape, size and colour. Drawn at any scale: `ppu` pixels per world
// unit, centred on (cx, cy) in the painter's pixels.
class Game02Shapes {
public:
    struct Look {
        const char* type;
        engine::Vec2 size;  // world units, the shape's bounding box
        unsigned color;     // 0xRRGGBB
        bool round;         // picked up by a round area (else by its box)
    };

    // Null for an unknown type.
    static const Look* Find(const std::string& type);
    static const std::vector<Look>& All();

    // The shape's silhouette; an unknown type draws as a circle of one unit.
    static art::Shape Outline(const std::string& type, float cx, float cy, float ppu);
    // What the piece shows on its body: a face, windows, petals...
    static void Details(art::Painter& p, const std::string& type, float cx, float cy, float ppu);
    // The piece as the child sees it: white sticker edge, rim, lit body and its details.
    static void PaintPiece(art::Painter& p, const std::string& type, float cx, float cy, float ppu);
    // The place of a piece on the board: a pale print of the shape with a dashed rim in its colour.
    static void PaintOutline(art::Painter& p, const std::string& type, float cx, float cy,
                             float ppu);
};

}  // namespace Tamsel::Quillo14
