#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/games/art/DesignFrame.h"
#include "engine/core/Math.h"
#include "engine/image/Image.h"
#include "engine/render/Sprite.h"

namespace Tamsel::Quillo14 {

// The pictures of the sticker game, drawn by our own code: scenes a child knows (a house, a
// park, the sea, a birthday cake, a farm, a snowy day, a town, a night in a tent), each with the
// spots where a sticker belongs marked on it. The picture files of the streaming-assets folder
// are painted from these drawings at build time; the selector shows small copies of them, and
// the scene puts its spot markers where Spots() says, so art and spots never part.
class Game0301Pictures {
public:
    static constexpr int count = 8;
    // Every picture is square, this many pixels a side: 10 × 10 world units at 100 a unit.
    static constexpr int sizePixels = 1000;

    // The spots of picture `id` (1 to count) in design pixels of the picture (origin top-left).
    static const std::vector<engine::Vec2>& SpotPixels(int id);
    // The same in world units from the picture's centre (x right, y up).
    static std::vector<engine::Vec2> Spots(int id);
    // The picture's name, for people (logs, the selector's voice-over text).
    static std::string Name(int id, bool japanese);

    // Draws picture `id` into the frame (its design square mapped by the frame).
    static void Draw(art::Painter& p, const art::DesignFrame& f, int id);
    // The full picture file's pixels.
    static engine::Image Paint(int id);
    // The selector's copy, `pixels` a side, shared while shown.
    static std::shared_ptr<engine::Sprite> Thumbnail(int id, int pixels);

    // Drawings of each picture, in two files (ids 1 to 4 and 5 to 8).
    static void DrawHouse(art::Painter& p, const art::DesignFrame& f);
    static void DrawPark(art::Painter& p, const art::DesignFrame& f);
    static void DrawSea(art::Painter& p, const art::DesignFrame& f);
    static void DrawCake(art::Painter& p, const art::DesignFrame& f);
    static void DrawFarm(art::Painter& p, const art::DesignFrame& f);
    static void DrawSnow(art::Painter& p, const art::DesignFrame& f);
    static void DrawTown(art::Painter& p, const art::DesignFrame& f);
    static void DrawNight(art::Painter& p, const art::DesignFrame& f);
    // The mark of a spot: a dashed ring with a little sparkle, light on any background.
    static void DrawSpot(art::Painter& p, const art::DesignFrame& f, engine::Vec2 at);
};

}  // namespace Tamsel::Quillo14
