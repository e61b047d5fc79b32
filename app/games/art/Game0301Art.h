#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/image/Image.h"
#include "engine/render/Sprite.h"

namespace engine {
class SpriteAtlas;
}

namespace Tamsel::Quillo14 {

namespace art {
class Painter;
}

// The sticker game's own art, drawn by code: the fifteen stickers (a flower, a star, the sun, a
// heart, an apple, a strawberry, a cat, a dog, a fish, a butterfly, a chick, a balloon, cherries,
// a ladybird, a rainbow), each with the white edge of a real sticker; the pallet's window; the
// table the picture lies on; and the controls of both screens.
class Game0301Art {
public:
    static constexpr float pixelsPerUnit = 100.f;
    static constexpr int stickerPixels = 140;
    static constexpr const char* atlasName = "Game0301";

    // Sticker `kind` 0 to 14 (others draw as 0), named "sticker01" … "sticker15".
    static std::shared_ptr<engine::Sprite> Sticker(int kind);
    static engine::Image StickerImage(int kind);
    // The game's sprite atlas with the fifteen stickers, registered under atlasName.
    static std::shared_ptr<engine::SpriteAtlas> Atlas();

    // World art: the table behind the picture (covers every device's view), the frame around
    // the 10 × 10 picture, and the pallet's tray (`size` world units).
    static std::shared_ptr<engine::Sprite> Table();
    static std::shared_ptr<engine::Sprite> PictureFrame();
    static std::shared_ptr<engine::Sprite> Tray(engine::Vec2 size);
    // The mask of the pallet's window, `size` world units.
    static std::shared_ptr<engine::Sprite> WindowMask(engine::Vec2 size);

    // UI, in canvas units: a round arrow button (200 × 200), the back-to-pictures button
    // (220 × 200), the selector's heading (900 × 200), its backdrop (stretched), the frame of a
    // picture button (440 × 440) and the page dots (160 × 40, page 1 or 2 lit).
    static std::shared_ptr<engine::Sprite> ArrowButton(bool right);
    static std::shared_ptr<engine::Sprite> PicturesButton();
    static std::shared_ptr<engine::Sprite> SelectorHeader(bool japanese);
    static std::shared_ptr<engine::Sprite> SelectorBackdrop();
    static std::shared_ptr<engine::Sprite> PictureButtonFrame();
    static std::shared_ptr<engine::Sprite> PageDots(int page);

    // The game as the game-select tile and the tutorial card show it, in the square (x, y, size)
    // of a painter.
    static void DrawPicture(art::Painter& p, float x, float y, float size);
};

}  // namespace Tamsel::Quillo14
