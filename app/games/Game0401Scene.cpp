#include "app/games/Game0401Scene.h"

#include <memory>

#include "app/games/Draggable.h"
#include "app/games/Game0401.h"
#include "app/games/RetryGameParts.h"
#include "app/games/art/Game0401Art.h"
#include "app/scenes/art/ArtLibrary.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"

namespace Tamsel::Quillo14 {

namespace {

using L0401 = Game0401Layout;
using Layer = Game0401Art::Layer;

constexpr int kScene0401BackgroundOrder = -100;
constexpr int kScene0401BoardOrder = -60;
constexpr int kCardOrder = 0;  // the pegs' groups start at Game0401::pegOrder, above

engine::SpriteRenderer* Picture0401(engine::GameObject& obj, std::shared_ptr<engine::Sprite> sprite,
                                    int order) {
    auto* r = obj.addComponent<engine::SpriteRenderer>();
    r->setSprite(std::move(sprite));
    r->setSortingOrder(order);
    return r;
}

// The card: its own renderer is the tinted face, with the white frame below and the shine above,
// all sorted as one.
void BuildCard(engine::GameObject& card) {
    card.addComponent<engine::SortingGroup>()->setSortingOrder(kCardOrder);
    Picture0401(card, Game0401Art::Card(Layer::Tinted), 0);
    Picture0401(*card.createChild("frame"), Game0401Art::Card(Layer::Below), -1);
    Picture0401(*card.createChild("shine"), Game0401Art::Card(Layer::Above), 1);
    card.addComponent<engine::BoxCollider2D>()->setSize(Game0401Art::cardSize);
    card.addComponent<Draggable>();
}

// One look of the peg: the shadow, the tinted "color" body and the steel spring on top.
void BuildLook(engine::GameObject& peg, const char* name, bool open) {
    engine::GameObject* look = peg.createChild(name);
    Picture0401(*look, Game0401Art::Peg(open, Layer::Below), 0);
    Picture0401(*look->createChild("color"), Game0401Art::Peg(open, Layer::Tinted), 1);
    Picture0401(*look->createChild("steel"), Game0401Art::Peg(open, Layer::Above), 2);
    look->setActive(!open);
}

void BuildClip(engine::GameObject& peg) {
    peg.addComponent<engine::SortingGroup>();
    auto* touch = peg.addComponent<engine::BoxCollider2D>();
    touch->setSize(L0401::pegTouchSize);
    touch->setOffset(L0401::pegTouchOffset);
    peg.addComponent<Draggable>();
    BuildLook(peg, "clip_a", false);
    BuildLook(peg, "clip_b", true);
}

}  // namespace

void RegisterGame0401Templates(engine::World& world) {
    if (!world.hasTemplate(L0401::cardTemplate))
        world.registerTemplate(L0401::cardTemplate, BuildCard);
    if (!world.hasTemplate(L0401::clipTemplate))
        world.registerTemplate(L0401::clipTemplate, BuildClip);
}

void BuildGame0401Scene(engine::Scene& scene) {
    RegisterGame0401Templates(scene.world());

    Picture0401(*scene.createRoot("Background"), Game0401Art::Background(),
                kScene0401BackgroundOrder);
    engine::GameObject* board = scene.createRoot("Board");
    board->transform().setPosition({L0401::boardCentre.x, L0401::boardCentre.y, 0});
    Picture0401(*board, Game0401Art::Board(L0401::boardSize), kScene0401BoardOrder);
    engine::GameObject* tray = scene.createRoot("Tray");
    tray->transform().setPosition({L0401::trayCentre.x, L0401::trayCentre.y, 0});
    Picture0401(*tray, Game0401Art::Tray(L0401::traySize), kScene0401BoardOrder);

    engine::GameObject* cards = scene.createRoot("ColorChips");
    engine::GameObject* clips = scene.createRoot("Clips");

    engine::GameObject* root = scene.createRoot("GameController");
    auto* game = root->addComponent<Game0401>();
    game->colorChipPrefab = L0401::cardTemplate;
    game->clipPrefab = L0401::clipTemplate;
    game->colorChipsT = cards;
    game->clipsT = clips;

    AddRetryGameParts(scene, *game, "Game0401");
}

std::vector<std::function<art::SpritePtr()>> Game0401ScenePictures() {
    std::vector<std::function<art::SpritePtr()>> pictures{
        Game0401Art::Background, [] { return Game0401Art::Board(L0401::boardSize); },
        [] { return Game0401Art::Tray(L0401::traySize); }};
    for (Layer layer : {Layer::Tinted, Layer::Below, Layer::Above})
        pictures.emplace_back([layer] { return Game0401Art::Card(layer); });
    for (bool open : {false, true})
        for (Layer layer : {Layer::Below, Layer::Tinted, Layer::Above})
            pictures.emplace_back([open, layer] { return Game0401Art::Peg(open, layer); });
    return pictures;
}

}  // namespace Tamsel::Quillo14
