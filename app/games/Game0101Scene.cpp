#include "app/games/Game0101Scene.h"

#include <string>

#include "app/games/Draggable.h"
#include "app/games/Game0101.h"
#include "app/games/RetryGameParts.h"
#include "app/games/art/Game0101Art.h"
#include "app/scenes/art/ArtLibrary.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody3D.h"
#include "engine/render/SpriteRenderer.h"

namespace Tamsel::Quillo14 {

namespace {

using L0101 = Game0101Layout;

// Sorting orders of the world: chips keep theirs until first picked up, then climb from the
// game's counter.
constexpr int kBackgroundOrder = -100;
constexpr int kMatOrder = -60;
constexpr int kBoxOrder = -50;  // the walls; the box's back panel just below
constexpr int kChipOrder = 1;

// Wall slabs are thick, so a ball dropped right by a wall is pushed back into the box, never
// through to the other side.
constexpr float kWallHalf = 0.5f;
// The side walls rise this far above the box's open top, to keep a bouncing ball in.
constexpr float kWallRise = 2.f;

engine::SpriteRenderer* Picture(engine::GameObject& obj, std::shared_ptr<engine::Sprite> sprite,
                                int order) {
    auto* r = obj.addComponent<engine::SpriteRenderer>();
    r->setSprite(std::move(sprite));
    r->setSortingOrder(order);
    return r;
}

void StaticWall(engine::GameObject& parent, const char* name, engine::Vec3 centre,
                engine::Vec3 half) {
    engine::GameObject* wall = parent.createChild(name);
    wall->transform().setPosition(centre);
    auto* body = wall->addComponent<engine::Rigidbody3D>();
    body->setMass(0);
    body->setBox(half);
    body->setFriction(0.6f);
}

// The ghosts' container: floor, both sides, and a front and back pane at the ghost depth.
void BuildWalls(engine::Scene& scene, const engine::Rect& box) {
    engine::GameObject* walls = scene.createRoot("BoxWalls");
    const float z = Game0101::ghostDepth;
    const float cx = box.x + box.width / 2;
    const float sideHeight = box.height + kWallRise + 2 * kWallHalf;
    const float sideCy = box.y - kWallHalf + sideHeight / 2;
    const float depth = L0101::slabHalfDepth + 2 * kWallHalf;
    StaticWall(*walls, "Floor", {cx, box.y - kWallHalf, z},
               {box.width / 2 + 2 * kWallHalf, kWallHalf, depth});
    StaticWall(*walls, "Left", {box.x - kWallHalf, sideCy, z}, {kWallHalf, sideHeight / 2, depth});
    StaticWall(*walls, "Right", {box.xMax() + kWallHalf, sideCy, z},
               {kWallHalf, sideHeight / 2, depth});
    for (float side : {-1.f, 1.f})
        StaticWall(*walls, side < 0 ? "Front" : "Back",
                   {cx, sideCy, z + side * (L0101::slabHalfDepth + kWallHalf)},
                   {box.width / 2, sideHeight / 2, kWallHalf});
}

void BuildChip(engine::GameObject& chip, int kind) {
    Picture(chip, Game0101Art::Chip(kind), kChipOrder);
    // Round and a little larger than the body, so small fingers catch every shape.
    chip.addComponent<engine::CircleCollider2D>()->setRadius(Game0101Art::chipSize * 0.52f);
    chip.addComponent<Draggable>();
}

void BuildGhost(engine::GameObject& ghost) {
    auto* body = ghost.addComponent<engine::Rigidbody3D>();
    body->setSphere(L0101::ghostRadius);
    body->setMass(1);
    body->setFriction(0.5f);
    body->setRollingFriction(0.06f);
    body->setRestitution(0.25f);
    body->setDamping(0.05f, 0.3f);
}

}  // namespace

void RegisterGame0101Templates(engine::World& world) {
    for (int kind = 0; kind < static_cast<int>(L0101::chipTemplates.size()); ++kind) {
        const char* name = L0101::chipTemplates[static_cast<size_t>(kind)];
        if (!world.hasTemplate(name))
            world.registerTemplate(name,
                                   [kind](engine::GameObject& chip) { BuildChip(chip, kind); });
    }
    if (!world.hasTemplate(L0101::ghostTemplate))
        world.registerTemplate(L0101::ghostTemplate, BuildGhost);
}

void BuildGame0101Scene(engine::Scene& scene) {
    RegisterGame0101Templates(scene.world());
    const engine::Rect box = Game0101::defaultBoxRect;
    const engine::Vec2 boxCentre{box.x + box.width / 2, box.y + box.height / 2};

    Picture(*scene.createRoot("Background"), Game0101Art::Background(), kBackgroundOrder);

    engine::GameObject* mat = scene.createRoot("SpringMat");
    mat->transform().setPosition({L0101::springCentre.x, L0101::springCentre.y, 0});
    Picture(*mat, Game0101Art::Mat(L0101::matSize), kMatOrder);

    engine::GameObject* boxObj = scene.createRoot("Box");
    boxObj->transform().setPosition({boxCentre.x, boxCentre.y, 0});
    for (const auto& part : Game0101Art::Box({box.width, box.height}))
        Picture(*boxObj->createChild(part.name), part.sprite,
                part.back ? kBoxOrder - 1 : kBoxOrder);
    BuildWalls(scene, box);

    // Only its bounds matter; switched off, it catches no touches meant for the chips.
    engine::GameObject* spring = scene.createRoot("SpringArea");
    spring->transform().setPosition({L0101::springCentre.x, L0101::springCentre.y, 0});
    auto* springCollider = spring->addComponent<engine::BoxCollider2D>();
    springCollider->setSize(L0101::springSize);
    springCollider->setEnabled(false);

    engine::GameObject* freeArea = scene.createRoot("FreeArea");
    engine::GameObject* ghostT = scene.createRoot("GhostT");

    engine::GameObject* root = scene.createRoot("GameController");
    auto* game = root->addComponent<Game0101>();
    game->springArea = spring;
    for (const char* name : L0101::chipTemplates) game->chipPrefabs.emplace_back(name);
    game->sphereGhostPrefabs = L0101::ghostTemplate;
    game->freeArea = freeArea;
    game->ghostT = ghostT;

    AddRetryGameParts(scene, *game, "Game0101");
}

std::vector<std::function<art::SpritePtr()>> Game0101ScenePictures() {
    const engine::Rect box = Game0101::defaultBoxRect;
    // The box is one picture a side: kept here together, each side is painted once.
    auto sides = std::make_shared<std::vector<art::SpritePtr>>();
    std::vector<std::function<art::SpritePtr()>> pictures{
        Game0101Art::Background, [] { return Game0101Art::Mat(L0101::matSize); },
        [sides, box] {
            for (const auto& part : Game0101Art::Box({box.width, box.height}))
                sides->push_back(part.sprite);
            return sides->empty() ? nullptr : sides->front();
        }};
    for (int kind = 0; kind < static_cast<int>(L0101::chipTemplates.size()); ++kind)
        pictures.emplace_back([kind] { return Game0101Art::Chip(kind); });
    return pictures;
}

}  // namespace Tamsel::Quillo14
