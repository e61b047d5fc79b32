#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/games/Game02Scene.h"
#include "app/games/art/Game02Art.h"

namespace engine {
class Sprite;
class Scene;
class World;
}  // namespace engine

namespace Tamsel::Quillo14 {

// The boards and start spots of the figure game (world units). A board holds figures, a figure
// its parts in drawing order (back first). Tests and the autoplay bot read them from here too.
struct Game0202Layout {
    struct Figure {
        const char* name;
        std::vector<Game02Spot> parts;
    };
    struct Board {
        Game02Art::Scenery scenery;
        std::vector<Figure> figures;
    };
    static const std::vector<Board>& Boards();
    static const std::vector<std::vector<engine::Vec2>>& SpotGroups();
    // "Game0202Board0", ...
    static std::string BoardTemplate(size_t index);
};

// Registers the board templates of the game (once per world).
void RegisterGame0202Templates(engine::World& world);

// The scene "Game0202" (see BuildGame02Scene): a picture card of figure outlines up top, their
// parts below.
void BuildGame0202Scene(engine::Scene& scene);

// The pictures without text the scene and its first board are built with, to paint ahead.
std::vector<std::function<std::shared_ptr<engine::Sprite>()>> Game0202ScenePictures();

}  // namespace Tamsel::Quillo14
