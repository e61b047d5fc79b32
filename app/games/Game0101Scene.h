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

// Where the box-filling game puts things (world units) and the names of its templates. The
// autoplay bot and the tests read the layout from here too.
struct Game0101Layout {
    static constexpr std::array<const char*, 4> chipTemplates{"Game0101Chip0", "Game0101Chip1",
                                                              "Game0101Chip2", "Game0101Chip3"};
    static constexpr const char* ghostTemplate = "Game0101SphereGhost";
    // The chips pop up over this area (centre and size); the mat around it is a little larger.
    static constexpr engine::Vec2 springCentre{0.f, -5.35f};
    static constexpr engine::Vec2 springSize{8.2f, 4.3f};
    static constexpr engine::Vec2 matSize{9.9f, 6.0f};
    // A ghost's ball: the chip's body at its in-box scale.
    static constexpr float ghostRadius = 0.58f;
    // The balls stay in a slab this deep around the ghost depth, so they pile up in one layer
    // with a little overlap, as chips in a box look.
    static constexpr float slabHalfDepth = 0.62f;
};

// Registers the chip and ghost templates of the game (once per world).
void RegisterGame0101Templates(engine::World& world);

// The scene "Game0101": the controller on the root "GameController", the shared game content
// (buttons, retry panel, tutorial, reward), and the world the game plays in:
//
//   Background  SpringMat  Box (with the ghosts' walls below it)  SpringArea
//   FreeArea    parent of the chips, which a child drags
//   GhostT      parent of the physics balls of the chips in the box
//   GameController/Canvas/…  the shared game content (see GameSceneKit)
void BuildGame0101Scene(engine::Scene& scene);

// The pictures without text the scene and its first board are built with, to paint ahead.
std::vector<std::function<std::shared_ptr<engine::Sprite>()>> Game0101ScenePictures();

}  // namespace Tamsel::Quillo14
