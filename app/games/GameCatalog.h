#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {
class Scene;
}

namespace Tamsel::Quillo14 {

class GameStrategy;
namespace art {
class Painter;
}

// One game of the app: everything the rest of the app needs to know of it, in one row. The
// scene table, the game-select tiles, the tutorial cards and the autoplay bot read the rows; a
// new game is its own files (controller, scene builder, art, strategy) and one row here.
struct GameEntry {
    const char* scene;    // the scene name, also the game-select button's ("Button" + scene)
    const char* capture;  // the album's capture name (the sticker game adds its picture number)
    void (*build)(engine::Scene& scene);
    // The game's picture, in the square (x, y, size) of a painter: on its game-select tile and
    // its tutorial card.
    void (*drawPicture)(art::Painter& p, float x, float y, float size);
    unsigned tileColour;      // 0xRRGGBB, the frame of its game-select tile
    const char* tutorialKey;  // the day's tutorial preference key; nullptr: no tutorial panel
    std::unique_ptr<GameStrategy> (*strategy)();

    // The tutorial card: two lines a language, and the drag gesture drawn over the picture from
    // where it begins to where the piece goes (card pixels, y down).
    std::pair<const char*, const char*> tutorialJapanese, tutorialEnglish;
    engine::Vec2 gestureFrom{750, 290}, gestureTo{480, 480};
    // The piece the tutorial's hand carries; nullptr: the hand alone.
    std::shared_ptr<engine::Sprite> (*tutorialPiece)() = nullptr;
    // Whether its scene has the kit's play-again panel (a game played in rounds).
    bool playAgainPanel = true;
    // The pictures without text its scene and its first board are built with, in the order
    // they are asked for: painted ahead while the curtain closes. nullptr: none.
    std::vector<std::function<std::shared_ptr<engine::Sprite>()>> (*scenePictures)() = nullptr;
    // And those with text, in the device's language (`ja`). nullptr: none.
    std::vector<std::function<std::shared_ptr<engine::Sprite>()>> (*sceneTextPictures)(bool ja) =
        nullptr;
};

class GameCatalog {
public:
    // Every game, in the game select's order (the bot visits them in the same order).
    static const std::vector<GameEntry>& games();
    // The row of a scene, or nullptr.
    static const GameEntry* find(std::string_view scene);
};

}  // namespace Tamsel::Quillo14
