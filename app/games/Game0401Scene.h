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

// Where the clothes-peg game puts things (world units) and the names of its templates. The
// autoplay bot and the tests read the layout from here too.
struct Game0401Layout {
    static constexpr const char* cardTemplate = "Game0401ColorChip";
    static constexpr const char* clipTemplate = "Game0401Clip";
    // The board behind the cards and the tray under the pegs (centre and size).
    static constexpr engine::Vec2 boardCentre{-2.22f, 0.35f};
    static constexpr engine::Vec2 boardSize{4.5f, 14.1f};
    // Right of the cards, ending inside the narrowest view (x 5.4 on the phones).
    static constexpr engine::Vec2 trayCentre{3.65f, 0.35f};
    static constexpr engine::Vec2 traySize{3.3f, 14.1f};
    // A peg's touch area around its origin: the whole peg and a little more, for small fingers.
    static constexpr engine::Vec2 pegTouchSize{2.3f, 1.0f};
    static constexpr engine::Vec2 pegTouchOffset{-0.65f, 0.f};
};

// Registers the card and peg templates of the game (once per world).
void RegisterGame0401Templates(engine::World& world);

// The scene "Game0401": the controller on the root "GameController", the shared game content
// (buttons, retry panel, tutorial, reward), and the world the game plays in:
//
//   Background  Board  Tray
//   ColorChips  parent of the nine cards
//   Clips       parent of the nine pegs, each with the looks clip_a (closed) and clip_b (open),
//               whose "color" child takes the peg's colour
//   GameController/Canvas/…  the shared game content (see GameSceneKit)
void BuildGame0401Scene(engine::Scene& scene);

// The pictures without text the scene and its first board are built with, to paint ahead.
std::vector<std::function<std::shared_ptr<engine::Sprite>()>> Game0401ScenePictures();

}  // namespace Tamsel::Quillo14
