#pragma once
#include <functional>
#include <memory>
#include <vector>
#include "engine/core/Math.h"

namespace engine {
class Sprite;
class Scene;
class World;
}  // namespace engine

namespace Tamsel::Quillo14 {

// Where the sticker game puts things (world units; the UI lines up with them at 100 canvas
// units a world unit) and the name of its sticker template. The autoplay bot and the tests read
// the layout from here too.
struct Game0301Layout {
    static constexpr const char* stickerTemplate = "Game0301Sticker";
    // The 10 × 10 picture's centre: under the top buttons, above the throw-away line.
    static constexpr engine::Vec2 pictureCentre{0.f, 1.95f};
    // The pallet: its row of slots, the window through which they show, the scroll buttons.
    static constexpr float palletY = -6.55f;
    static constexpr engine::Vec2 windowSize{8.1f, 1.8f};
    static constexpr engine::Vec2 traySize{10.6f, 2.2f};
    static constexpr float palletButtonX = 4.7f;
    static constexpr float palletButtonSize = 1.3f;
    // A sticker's touch circle.
    static constexpr float stickerRadius = 0.62f;
};

// Registers the sticker template of the game (once per world).
void RegisterGame0301Templates(engine::World& world);

// The scene "Game0301": the controller on the root "GameController", the shared game content
// (back and end buttons, reward), and:
//
//   Table  PictureFrame  Pict                the picture lies on the table, framed
//   TargetPoints/Spots01…08/Spot             each picture's spots, at the picture's place
//   Tray  PalletWindow  ColorPallet/SpringPoint…   the pallet: its slots show through the window
//   StickersT                                parent of the stickers placed on the picture
//   GameController/Canvas/Main               the sticker screen's controls: PalletLeft,
//                                            PalletRight, Safe/ButtonSelector
//   GameController/Canvas/Selector           Backdrop, Safe/{Header, Page1, Page2, PageLeft,
//                                            PageRight, Dots}; the pages hold Picture01…08
void BuildGame0301Scene(engine::Scene& scene);

// The pictures without text the scene and its first board are built with, to paint ahead.
std::vector<std::function<std::shared_ptr<engine::Sprite>()>> Game0301ScenePictures();
// And those with text, in Japanese and, when `ja` is false, in English.
std::vector<std::function<std::shared_ptr<engine::Sprite>()>> Game0301SceneTextPictures(bool ja);

}  // namespace Tamsel::Quillo14
