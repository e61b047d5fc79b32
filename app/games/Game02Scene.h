#pragma once
#include <string>
#include <vector>

#include "app/games/art/Game02Art.h"
#include "engine/core/Math.h"

namespace engine {
class Scene;
class World;
}  // namespace engine

namespace Tamsel::Quillo14 {

class Game02;

// What the shape-matching scenes share: the piece templates (one per shape type), the sorting
// orders of the world, and the scene around a game's boards and start spots.
struct Game02Layout {
    static constexpr int backgroundOrder = -100;
    static constexpr int cardOrder = -30;
    static constexpr int outlineOrder = -10;
    // A lifted piece's shadows below its body, inside its sorting group.
    static constexpr int shadowOrder = -2;
    static constexpr int glowOrder = -1;
    // Thin parts are still easy to take: their touch area is at least this wide and high.
    static constexpr float minTouchSize = 1.2f;
};

// One target or figure part of a board: its type and world position.
struct Game02Spot {
    const char* type;
    engine::Vec2 at;
};

// The registered name of the piece template of a type.
std::string Game02PieceTemplate(const std::string& type);
// Registers the template of every piece type of both games (once per world).
void RegisterGame02PieceTemplates(engine::World& world);

// Builds the scene around a controller of either game:
//
//   Background
//   TargetsT          parent of the board copy in use
//   PrimitivesT       parent of the pieces
//   PrimitivePoints   the start-spot groups, Points0, Points1... with their spots
//   GameController    the controller and the shared game content (see GameSceneKit)
//
// `boards` are the registered board templates; every type found in them gets its piece
// template listed under its own id. Every piece type's pictures and the cards of `sceneries`
// are painted ahead once the scene is up and held while it lives, so a new board on play-again
// paints nothing while the child can touch the screen.
// Every board's pictures: each piece type's (in the order a board asks for them), then the cards.
std::vector<std::function<std::shared_ptr<engine::Sprite>()>> Game02BoardPictures(
    const std::vector<std::string>& pieceTypes, const std::vector<Game02Art::Scenery>& sceneries);

void BuildGame02Scene(engine::Scene& scene, Game02& game,
                      const std::vector<std::vector<engine::Vec2>>& spotGroups,
                      const std::vector<std::string>& boards,
                      const std::vector<std::string>& pieceTypes,
                      const std::vector<Game02Art::Scenery>& sceneries);

}  // namespace Tamsel::Quillo14
