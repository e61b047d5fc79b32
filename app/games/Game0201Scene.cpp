#include "app/games/Game0201Scene.h"

#include <set>

#include "app/games/Game0201.h"
#include "app/games/ShapeSnapTarget.h"
#include "app/games/art/Game02Art.h"
#include "app/scenes/art/ArtLibrary.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace Tamsel::Quillo14 {

namespace {

using L0201 = Game02Layout;

void BuildBoard(engine::GameObject& copy, const std::vector<Game02Spot>& shapes) {
    engine::GameObject* card = copy.createChild("Card");
    card->transform().setPosition({Game02Art::cardCentre.x, Game02Art::cardCentre.y, 0});
    auto* cardPicture = card->addComponent<engine::SpriteRenderer>();
    cardPicture->setSprite(Game02Art::Card(Game02Art::Scenery::Plain));
    cardPicture->setSortingOrder(L0201::cardOrder);

    engine::GameObject* board = copy.createChild("board");
    for (const Game02Spot& s : shapes) {
        engine::GameObject* target = board->createChild(s.type);
        target->transform().setPosition({s.at.x, s.at.y, 0});
        auto* outline = target->addComponent<engine::SpriteRenderer>();
        outline->setSprite(Game02Art::Outline(s.type));
        outline->setSortingOrder(L0201::outlineOrder);
        auto* snap = target->addComponent<ShapeSnapTarget>();
        snap->type = s.type;
        snap->snapDistance = Game0201Layout::catchRadius;
    }
}

}  // namespace

const std::vector<std::vector<Game02Spot>>& Game0201Layout::Boards() {
    static const std::vector<std::vector<Game02Spot>> boards{
        {{"circle", {-2.4f, 5.0f}},
         {"square", {2.4f, 5.0f}},
         {"triangle", {-2.4f, 1.9f}},
         {"star", {2.4f, 1.9f}}},
        {{"heart", {-3.4f, 5.0f}},
         {"diamond", {0.f, 5.0f}},
         {"circle", {3.4f, 5.0f}},
         {"hexagon", {-1.8f, 1.9f}},
         {"triangle", {1.8f, 1.9f}}},
        {{"star", {-3.4f, 5.0f}},
         {"heart", {0.f, 5.0f}},
         {"square", {3.4f, 5.0f}},
         {"hexagon", {-3.4f, 1.9f}},
         {"diamond", {0.f, 1.9f}},
         {"circle", {3.4f, 1.9f}}},
    };
    return boards;
}

const std::vector<std::vector<engine::Vec2>>& Game0201Layout::SpotGroups() {
    // Each group has six spots because the largest board has six shapes. With fewer spots than
    // shapes, Create warns and leaves the surplus targets without a piece.
    static const std::vector<std::vector<engine::Vec2>> groups{
        {{-3.5f, -2.6f}, {0.f, -2.6f}, {3.5f, -2.6f}, {-3.5f, -6.0f}, {0.f, -6.0f}, {3.5f, -6.0f}},
        {{-3.4f, -2.4f}, {0.f, -3.1f}, {3.4f, -2.4f}, {-3.4f, -5.8f}, {0.f, -6.5f}, {3.4f, -5.8f}},
        {{-3.6f, -2.6f}, {0.f, -2.2f}, {3.6f, -2.6f}, {-3.6f, -6.0f}, {0.f, -5.4f}, {3.6f, -6.0f}},
    };
    return groups;
}

std::string Game0201Layout::BoardTemplate(size_t index) {
    return "Game0201Board" + std::to_string(index);
}

void RegisterGame0201Templates(engine::World& world) {
    RegisterGame02PieceTemplates(world);
    const auto& boards = Game0201Layout::Boards();
    for (size_t i = 0; i < boards.size(); ++i) {
        const std::string name = Game0201Layout::BoardTemplate(i);
        // The check lets this run again for the same world. The builder keeps a reference to its
        // row, which stays valid because Boards() returns a static table.
        if (!world.hasTemplate(name))
            world.registerTemplate(name, [&shapes = boards[i]](engine::GameObject& copy) {
                BuildBoard(copy, shapes);
            });
    }
}

namespace {

std::vector<std::string> PieceTypes0201() {
    std::set<std::string> types;
    for (const auto& board : Game0201Layout::Boards())
        for (const Game02Spot& s : board) types.insert(s.type);
    return {types.begin(), types.end()};
}

}  // namespace

void BuildGame0201Scene(engine::Scene& scene) {
    RegisterGame0201Templates(scene.world());
    engine::GameObject* root = scene.createRoot("GameController");
    auto* game = root->addComponent<Game0201>();
    std::vector<std::string> boards;
    for (size_t i = 0; i < Game0201Layout::Boards().size(); ++i)
        boards.push_back(Game0201Layout::BoardTemplate(i));
    BuildGame02Scene(scene, *game, Game0201Layout::SpotGroups(), boards, PieceTypes0201(),
                     {Game02Art::Scenery::Plain});
}

std::vector<std::function<art::SpritePtr()>> Game0201ScenePictures() {
    auto pictures = Game02BoardPictures(PieceTypes0201(), {Game02Art::Scenery::Plain});
    pictures.insert(pictures.begin(), [] { return Game02Art::Background("Game0201"); });
    return pictures;
}

}  // namespace Tamsel::Quillo14
