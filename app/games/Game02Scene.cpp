#include "app/games/Game02Scene.h"

#include <algorithm>
#include <functional>

#include "app/games/Draggable.h"
#include "app/games/FigAnimation.h"
#include "app/games/Game02.h"
#include "app/games/RetryGameParts.h"
#include "app/games/art/Game02Art.h"
#include "app/games/art/Game02Shapes.h"
#include "app/scenes/PicturesAhead.h"
#include "app/scenes/art/ArtLibrary.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

namespace Tamsel::Quillo14 {

namespace {

using L02 = Game02Layout;

engine::SpriteRenderer* Picture02(engine::GameObject& obj, std::shared_ptr<engine::Sprite> sprite,
                                  int order) {
    auto* r = obj.addComponent<engine::SpriteRenderer>();
    r->setSprite(std::move(sprite));
    r->setSortingOrder(order);
    return r;
}

// A piece: its body over two shadows that show only inside its mask, which starts shut.
void BuildPiece(engine::GameObject& piece, const std::string& type) {
    const Game02Shapes::Look* look = Game02Shapes::Find(type);
    const engine::Vec2 size = look ? look->size : engine::Vec2{1, 1};
    piece.addComponent<engine::SortingGroup>()->setSortingOrder(Game02::looseOrder);
    Picture02(piece, Game02Art::Piece(type), 0);

    engine::GameObject* glow = piece.createChild("Glow");
    Picture02(*glow, Game02Art::Glow(type), L02::glowOrder)
        ->setMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
    engine::GameObject* shadow = piece.createChild("Shadow");
    shadow->transform().setLocalPosition({Game02Art::shadowOffset.x, Game02Art::shadowOffset.y, 0});
    Picture02(*shadow, Game02Art::Shadow(type), L02::shadowOrder)
        ->setMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
    engine::GameObject* maskObj = piece.createChild("Mask");
    auto* mask = maskObj->addComponent<engine::SpriteMask>();
    mask->setSprite(Game02Art::Mask(type));
    mask->setAlphaCutoff(1.f);
    piece.addComponent<FigAnimation>()->mask = mask;

    if (!look || look->round) {
        piece.addComponent<engine::CircleCollider2D>()->setRadius(std::max(size.x, size.y) * 0.5f);
    } else {
        piece.addComponent<engine::BoxCollider2D>()->setSize(
            {std::max(size.x, L02::minTouchSize), std::max(size.y, L02::minTouchSize)});
    }
    piece.addComponent<Draggable>()->type = type;
}

}  // namespace

std::string Game02PieceTemplate(const std::string& type) {
    return "Game02Piece-" + type;
}

void RegisterGame02PieceTemplates(engine::World& world) {
    for (const Game02Shapes::Look& look : Game02Shapes::All()) {
        // Copied into a string that the builder captures by value, so the template does not depend
        // on the look entry.
        const std::string type = look.type;
        const std::string name = Game02PieceTemplate(type);
        if (!world.hasTemplate(name))
            world.registerTemplate(name,
                                   [type](engine::GameObject& piece) { BuildPiece(piece, type); });
    }
}

std::vector<std::function<art::SpritePtr()>> Game02BoardPictures(
    const std::vector<std::string>& pieceTypes, const std::vector<Game02Art::Scenery>& sceneries) {
    std::vector<std::function<art::SpritePtr()>> pictures;
    for (const std::string& type : pieceTypes) {
        pictures.emplace_back([type] { return Game02Art::Piece(type); });
        pictures.emplace_back([type] { return Game02Art::Glow(type); });
        pictures.emplace_back([type] { return Game02Art::Shadow(type); });
        pictures.emplace_back([type] { return Game02Art::Mask(type); });
        pictures.emplace_back([type] { return Game02Art::Outline(type); });
    }
    for (Game02Art::Scenery scenery : sceneries)
        pictures.emplace_back([scenery] { return Game02Art::Card(scenery); });
    return pictures;
}

void BuildGame02Scene(engine::Scene& scene, Game02& game,
                      const std::vector<std::vector<engine::Vec2>>& spotGroups,
                      const std::vector<std::string>& boards,
                      const std::vector<std::string>& pieceTypes,
                      const std::vector<Game02Art::Scenery>& sceneries) {
    RegisterGame02PieceTemplates(scene.world());
    const std::string name = scene.name();

    engine::GameObject* background = scene.createRoot("Background");
    Picture02(*background, Game02Art::Background(name), L02::backgroundOrder);

    engine::GameObject* targets = scene.createRoot("TargetsT");
    engine::GameObject* pieces = scene.createRoot("PrimitivesT");
    engine::GameObject* points = scene.createRoot("PrimitivePoints");
    for (size_t g = 0; g < spotGroups.size(); ++g) {
        engine::GameObject* group = points->createChild("Points" + std::to_string(g));
        for (size_t i = 0; i < spotGroups[g].size(); ++i) {
            engine::GameObject* spot = group->createChild("Spot" + std::to_string(i));
            spot->transform().setPosition({spotGroups[g][i].x, spotGroups[g][i].y, 0});
        }
        game.primitivePoints.emplace_back(group);
    }

    for (const std::string& type : pieceTypes)
        game.primitivePrefabs.push_back({type, Game02PieceTemplate(type)});
    game.primitivesT = pieces;
    game.targetsT = targets;
    game.targetPoints = boards;

    // The next boards' pictures: the pieces in the order a board asks for them, then the cards.
    game.gameObject().addComponent<PicturesAhead>()->pictures =
        Game02BoardPictures(pieceTypes, sceneries);

    // No tutorial panel here (the catalog rows have no tutorial key): the idle hint shows the
    // first drag instead.
    AddRetryGameParts(scene, game, name);
}

}  // namespace Tamsel::Quillo14
