#include "app/games/Game0102Scene.h"

#include <functional>
#include <memory>
#include <utility>

#include "app/games/Draggable.h"
#include "app/games/Game0102.h"
#include "app/games/GridSnapTarget.h"
#include "app/games/RetryGameParts.h"
#include "app/games/art/Game0102Art.h"
#include "app/scenes/PicturesAhead.h"
#include "app/scenes/art/ArtLibrary.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Tamsel::Quillo14 {

namespace {

using L0102 = Game0102Layout;

// Sorting orders of the world; chips climb from the game's counter, above all of these.
constexpr int kSkyOrder = -100;
constexpr int kSceneryOrder = -95;
constexpr int kGroundOrder = -92;
constexpr int kHillsOrder = -91;
constexpr int kRugOrder = -60;
constexpr int kBoardOrder = -50;

engine::SpriteRenderer* Picture0102(engine::GameObject& obj, std::shared_ptr<engine::Sprite> sprite,
                                    int order) {
    auto* r = obj.addComponent<engine::SpriteRenderer>();
    r->setSprite(std::move(sprite));
    r->setSortingOrder(order);
    return r;
}

void Place(engine::GameObject& parent, const char* name, std::shared_ptr<engine::Sprite> sprite,
           engine::Vec2 at, engine::Vec2 size, int order) {
    engine::GameObject* obj = parent.createChild(name);
    obj->transform().setPosition({at.x, at.y, 0});
    Picture0102(*obj, std::move(sprite), order)->setSize(size);
}

// The title's world around the board: sky, a sun peeking over the board between the buttons,
// clouds, and the hills going on into grass below the rug. Wide and tall enough for every
// device preset's view (the tablet's is 16.04 units wide over the banner band); the hills and
// grass keep nearly their drawn width, so their flowers stay clear of the board.
void BuildBackground(engine::Scene& scene) {
    engine::GameObject* bg = scene.createRoot("Background");
    Place(*bg, "Sky", art::Sky(), {0, 0}, {18.f, 30.f}, kSkyOrder);
    Place(*bg, "Sun", art::Sun(), {-1.1f, 8.55f}, {2.5f, 2.5f}, kSceneryOrder);
    Place(*bg, "CloudLeft", art::Cloud(), {-3.6f, 11.f}, {3.6f, 1.9f}, kSceneryOrder);
    Place(*bg, "CloudRight", art::Cloud(), {3.4f, 10.6f}, {3.2f, 1.7f}, kSceneryOrder);
    Place(*bg, "Hills", art::Hills(), {0, -3.3f}, {16.2f, 8.3f}, kHillsOrder);
    Place(*bg, "Ground", Game0102Art::Ground(), {0, -10.5f}, {16.2f, 7.f}, kGroundOrder);
}

void BuildChip0102(engine::GameObject& chip, int kind) {
    Picture0102(chip, Game0102Art::Chip(kind), 0);
    chip.addComponent<engine::CircleCollider2D>()->setRadius(L0102::touchRadius);
    chip.addComponent<Draggable>();
}

}  // namespace

void RegisterGame0102Templates(engine::World& world) {
    for (int kind = 0; kind < static_cast<int>(L0102::chipTemplates.size()); ++kind) {
        const char* name = L0102::chipTemplates[static_cast<size_t>(kind)];
        if (!world.hasTemplate(name))
            world.registerTemplate(name,
                                   [kind](engine::GameObject& chip) { BuildChip0102(chip, kind); });
    }
}

void BuildGame0102Scene(engine::Scene& scene) {
    RegisterGame0102Templates(scene.world());
    BuildBackground(scene);

    engine::GameObject* rug = scene.createRoot("Rug");
    rug->transform().setPosition({L0102::springCentre.x, L0102::springCentre.y, 0});
    Picture0102(*rug, Game0102Art::Rug(L0102::rugSize), kRugOrder);

    // Only its bounds matter; switched off, it catches no touches meant for the chips.
    engine::GameObject* spring = scene.createRoot("SpringArea");
    spring->transform().setPosition({L0102::springCentre.x, L0102::springCentre.y, 0});
    auto* springCollider = spring->addComponent<engine::BoxCollider2D>();
    springCollider->setSize(L0102::springSize);
    springCollider->setEnabled(false);

    // The board's collider gives the grid its size; the grid switches it off when created.
    engine::GameObject* board = scene.createRoot("Board");
    board->transform().setPosition({L0102::boardCentre.x, L0102::boardCentre.y, 0});
    Picture0102(*board, Game0102Art::Board(L0102::boardSize), kBoardOrder);
    board->addComponent<engine::BoxCollider2D>()->setSize(L0102::boardSize);
    auto* grid = board->addComponent<GridSnapTarget>();

    engine::GameObject* freeArea = scene.createRoot("FreeArea");
    engine::GameObject* gridArea = scene.createRoot("GridArea");

    engine::GameObject* root = scene.createRoot("GameController");
    auto* game = root->addComponent<Game0102>();
    game->springArea = spring;
    for (const char* name : L0102::chipTemplates) game->chipPrefabs.emplace_back(name);
    game->gridSnapTarget = grid;
    game->freeArea = freeArea;
    game->gridArea = gridArea;

    // The chips of every kind, held while the game lives: a new board (or the last chip of a
    // kind leaving) would otherwise paint them again in a frame the child can touch.
    std::vector<std::function<art::SpritePtr()>> chips;
    for (int kind = 0; kind < static_cast<int>(L0102::chipTemplates.size()); ++kind)
        chips.emplace_back([kind] { return Game0102Art::Chip(kind); });
    root->addComponent<PicturesAhead>()->pictures = std::move(chips);

    AddRetryGameParts(scene, *game, "Game0102");
}

std::vector<std::function<art::SpritePtr()>> Game0102ScenePictures() {
    std::vector<std::function<art::SpritePtr()>> pictures{
        art::Sky,
        art::Sun,
        art::Cloud,
        art::Hills,
        Game0102Art::Ground,
        [] { return Game0102Art::Rug(L0102::rugSize); },
        [] { return Game0102Art::Board(L0102::boardSize); }};
    for (int kind = 0; kind < static_cast<int>(L0102::chipTemplates.size()); ++kind)
        pictures.emplace_back([kind] { return Game0102Art::Chip(kind); });
    return pictures;
}

}  // namespace Tamsel::Quillo14
