#pragma once
#include <array>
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

// Where the grid-filling game puts things (world units) and the names of its templates. The
// autoplay bot and the tests read the layout from here too.
struct Game0102Layout {
    static constexpr std::array<const char*, 5> chipTemplates{
        "Game0102Chip0", "Game0102Chip1", "Game0102Chip2", "Game0102Chip3", "Game0102Chip4"};
    // The board's cells: 10 × 10 of 0.92 units, in the upper part of the screen, clear of the
    // back and end buttons.
    static constexpr engine::Vec2 boardCentre{0.f, 2.35f};
    static constexpr engine::Vec2 boardSize{9.2f, 9.2f};
    // The chips pop up over this area (centre and size); the rug under it is a little larger.
    static constexpr engine::Vec2 springCentre{0.f, -6.f};
    static constexpr engine::Vec2 springSize{8.6f, 4.4f};
    static constexpr engine::Vec2 rugSize{10.3f, 6.1f};
    // A chip takes touches this far from its centre (at scale 1): a little more than its body,
    // so a small finger catches it, and at half size still within its cell.
    static constexpr float touchRadius = 0.86f;
};

// Registers the chip templates of the game (once per world).
void RegisterGame0102Templates(engine::World& world);

// The scene "Game0102": the controller on the root "GameController", the shared game content
// (buttons, retry panel, tutorial, reward), and the world the game plays in:
//
//   Background (sky, sun, clouds, hills, grass)  Rug  SpringArea
//   Board       the GridSnapTarget and its picture
//   FreeArea    parent of the loose chips, which a child drags
//   GridArea    parent of the chips that sit in a cell
//   GameController/Canvas/…  the shared game content (see GameSceneKit)
void BuildGame0102Scene(engine::Scene& scene);

// The pictures without text the scene and its first board are built with, to paint ahead.
std::vector<std::function<std::shared_ptr<engine::Sprite>()>> Game0102ScenePictures();

}  // namespace Tamsel::Quillo14
