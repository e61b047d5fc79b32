#include "app/games/Game0202Scene.h"

#include <set>

#include "app/games/Draggable.h"
#include "app/games/Game0202.h"
#include "app/scenes/art/ArtLibrary.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace Tamsel::Quillo14 {

namespace {

using L0202 = Game02Layout;

// Each part carries a Draggable naming its shape but no collider: it shows where a piece
// goes and cannot itself be picked up.
void BuildBoard0202(engine::GameObject& copy, const Game0202Layout::Board& layout) {
    engine::GameObject* card = copy.createChild("Card");
    card->transform().setPosition({Game02Art::cardCentre.x, Game02Art::cardCentre.y, 0});
    auto* cardPicture = card->addComponent<engine::SpriteRenderer>();
    cardPicture->setSprite(Game02Art::Card(layout.scenery));
    cardPicture->setSortingOrder(L0202::cardOrder);

    engine::GameObject* board = copy.createChild("board");
    for (const Game0202Layout::Figure& f : layout.figures) {
        engine::GameObject* figure = board->createChild(f.name);
        for (const Game02Spot& s : f.parts) {
            engine::GameObject* part = figure->createChild(s.type);
            part->transform().setPosition({s.at.x, s.at.y, 0});
            auto* outline = part->addComponent<engine::SpriteRenderer>();
            outline->setSprite(Game02Art::Outline(s.type));
            outline->setSortingOrder(L0202::outlineOrder);
            part->addComponent<Draggable>()->type = s.type;
        }
    }
}

}  // namespace

const std::vector<Game0202Layout::Board>& Game0202Layout::Boards() {
    using S = Game02Art::Scenery;
    // The boards have 5, 6 and 5 parts, and a part repeated in a figure counts each time. The
    // car's two wheels are two targets of one type, so either wheel piece fits either place.
    static const std::vector<Board> boards{
        {S::Meadow,
         {{"House",
           {{"chimney", {-1.45f, 5.15f}}, {"roof", {-2.5f, 4.8f}}, {"wall", {-2.5f, 2.55f}}}},
          {"Tree", {{"trunk", {2.7f, 2.15f}}, {"crown", {2.7f, 4.25f}}}}}},
        {S::Road,
         {{"Car",
           {{"cabin", {-2.3f, 3.65f}},
            {"carbody", {-2.1f, 2.5f}},
            {"wheel", {-3.1f, 1.9f}},
            {"wheel", {-1.1f, 1.9f}}}},
          {"Flower", {{"stem", {2.9f, 2.4f}}, {"blossom", {2.9f, 4.45f}}}}}},
        {S::Pond,
         {{"Bear", {{"bearbody", {-2.5f, 2.5f}}, {"bearhead", {-2.5f, 4.55f}}}},
          {"Fish",
           {{"fishtail", {1.05f, 3.9f}}, {"fishfin", {3.0f, 5.0f}}, {"fishbody", {2.95f, 3.9f}}}}}},
    };
    return boards;
}

const std::vector<std::vector<engine::Vec2>>& Game0202Layout::SpotGroups() {
    // Six spots in each group match the largest board, the road with four car parts and two flower
    // parts. A bigger board needs more spots in all groups.
    static const std::vector<std::vector<engine::Vec2>> groups{
        {{-2.6f, -2.1f},
         {2.6f, -2.1f},
         {-2.6f, -4.7f},
         {2.6f, -4.7f},
         {-2.6f, -7.2f},
         {2.6f, -7.2f}},
        {{-2.9f, -2.0f},
         {2.3f, -2.3f},
         {-2.2f, -4.8f},
         {2.9f, -4.6f},
         {-2.9f, -7.2f},
         {2.4f, -7.3f}},
        {{-2.3f, -2.3f},
         {2.8f, -2.0f},
         {-3.0f, -4.6f},
         {2.2f, -4.9f},
         {-2.2f, -7.2f},
         {3.0f, -7.2f}},
    };
    return groups;
}

std::string Game0202Layout::BoardTemplate(size_t index) {
    return "Game0202Board" + std::to_string(index);
}

void RegisterGame0202Templates(engine::World& world) {
    RegisterGame02PieceTemplates(world);
    const auto& boards = Game0202Layout::Boards();
    for (size_t i = 0; i < boards.size(); ++i) {
        const std::string name = Game0202Layout::BoardTemplate(i);
        if (!world.hasTemplate(name))
            world.registerTemplate(name, [&layout = boards[i]](engine::GameObject& copy) {
                BuildBoard0202(copy, layout);
            });
    }
}

namespace {

std::vector<std::string> PieceTypes0202() {
    std::set<std::string> types;
    for (const auto& board : Game0202Layout::Boards())
        for (const auto& figure : board.figures)
            for (const Game02Spot& s : figure.parts) types.insert(s.type);
    return {types.begin(), types.end()};
}

std::vector<Game02Art::Scenery> Sceneries0202() {
    std::vector<Game02Art::Scenery> sceneries;
    for (const auto& board : Game0202Layout::Boards()) sceneries.push_back(board.scenery);
    return sceneries;
}

}  // namespace

void BuildGame0202Scene(engine::Scene& scene) {
    RegisterGame0202Templates(scene.world());
    engine::GameObject* root = scene.createRoot("GameController");
    auto* game = root->addComponent<Game0202>();
    std::vector<std::string> boards;
    for (size_t i = 0; i < Game0202Layout::Boards().size(); ++i)
        boards.push_back(Game0202Layout::BoardTemplate(i));
    BuildGame02Scene(scene, *game, Game0202Layout::SpotGroups(), boards, PieceTypes0202(),
                     Sceneries0202());
}

std::vector<std::function<art::SpritePtr()>> Game0202ScenePictures() {
    auto pictures = Game02BoardPictures(PieceTypes0202(), Sceneries0202());
    pictures.insert(pictures.begin(), [] { return Game02Art::Background("Game0202"); });
    return pictures;
}

}  // namespace Tamsel::Quillo14
