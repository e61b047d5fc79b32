// The game scenes "Game0101" … "Game0401", each a stand-in until its game arrives. Paths a
// scenario can tap (the scene name first):
//
//   Game0102/GameController/Canvas/FitArea/ButtonBack   leaves without play time
//   Game0102/GameController/Canvas/FitArea/ButtonEnd    ends the run: reward, then the title
//
// The game's picture stands in the world (drawn by the main camera) on its backdrop.
#include "app/core/GameManager.h"
#include "app/scenes/GameSceneKit.h"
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
    // The content every game shares: back and end buttons, the reward, the next button.
    auto parts = GameSceneKit::Build(scene, *controller, {.game = game, .retryPanel = false});
    controller->canvas = parts.canvas;
}

}  // namespace Tamsel::Quillo14::scenes
