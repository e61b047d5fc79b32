#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/games/Game02Scene.h"

namespace engine {
class Sprite;
class Scene;
class World;
}  // namespace engine

namespace Tamsel::Quillo14 {

// The boards and start spots of the simple-shape game (world units). Tests and the autoplay
// bot read them from here too.
struct Game0201Layout {
    // Big shapes for small hands: a drop this close to a shape's outline catches.
    static constexpr float catchRadius = 0.9f;
    static const std::vector<std::vector<Game02Spot>>& Boards();
    static const std::vector<std::vector<engine::Vec2>>& SpotGroups();
    // "Game0201Board0", ...
    static std::string BoardTemplate(size_t index);
};

// Registers the board templates of the game (once per world).
void RegisterGame0201Templates(engine::World& world);

// The scene "Game0201" (see BuildGame02Scene): a card of shape outlines up top, the shapes
// below.
void BuildGame0201Scene(engine::Scene& scene);

// The pictures without text the scene and its first board are built with, to paint ahead.
std::vector<std::function<std::shared_ptr<engine::Sprite>()>> Game0201ScenePictures();

}  // namespace Tamsel::Quillo14
