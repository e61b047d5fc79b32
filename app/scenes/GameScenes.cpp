// The game scenes "Game0101" … "Game0401", each a stand-in until its game arrives. Paths a
// scenario can tap (the scene name first):
//
//   Game0101/GameController/Canvas/ButtonBack   leaves without play time
//   Game0101/GameController/Canvas/ButtonEnd    leaves with the time spent in the scene
//
// The game's picture stands in the world (drawn by the main camera) on its backdrop.
#include "app/core/GameManager.h"
#include "app/scenes/SceneKit.h"
#include "app/scenes/Scenes.h"
#include "app/scenes/StandInGame.h"
#include "app/scenes/art/ArtLibrary.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"

namespace Tamsel::Quillo14::scenes {

void BuildStandInGameScene(engine::Scene& scene) {
    const std::string game = scene.name();
    const bool ja = GameManager::isJA();

    auto* backdrop = scene.createRoot("Backdrop");
    auto* back = backdrop->addComponent<engine::SpriteRenderer>();
    back->setSprite(art::GameBackdrop(game));
    back->setSize({16.f, 28.f});  // beyond every screen shape the camera can show
    back->setSortingOrder(-100);

    auto* picture = scene.createRoot("Picture");
    picture->transform().setPosition({0, 0.6f, 0});
    auto* pic = picture->addComponent<engine::SpriteRenderer>();
    pic->setSprite(art::GamePicture(game));
    pic->setSize({8.4f, 8.4f});

    auto* root = scene.createRoot("GameController");
    auto* controller = root->addComponent<StandInGame>();
    engine::Ref<StandInGame> ref(controller);
    auto* canvasObj = root->createChild("Canvas");
    rootCanvas(canvasObj, nullptr, 0);
    controller->canvas = canvasObj->getComponent<engine::ui::Canvas>();
    controller->buttonBack =
        button(canvasObj, "ButtonBack", art::BackButton(), {-430, 790}, {190, 200}, [ref] {
            if (ref) ref->ActionBack();
        });
    controller->buttonEnd =
        button(canvasObj, "ButtonEnd", art::EndButton(ja), {0, -720}, {440, 190}, [ref] {
            if (ref) ref->ActionEndGame();
        });
}

}  // namespace Tamsel::Quillo14::scenes
