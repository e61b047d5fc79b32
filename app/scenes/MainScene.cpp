// The main scene: what lives for the whole run.
//
//   GameManager       GameManager (cameras, sound manager and both layers set here)
//   Main Camera       orthographic, half-height 9.6, draws the game world, picks 2D colliders
//   UI Camera         draws only canvases, above the world
//   SoundManager      the music source, then SoundManager (adds the effect source)
//   CanvasTransition  UguiCanvasTransition: the curtain, above every title and game canvas
//   CanvasLoading     UguiCanvasLoading: the hopping label, above the curtain
//     Label/Word0 … Word7
//   CanvasSplash      UguiSplash: logo, mascot and loading mark until the first title
//   (SplashBuilder)
#include "app/core/GameManager.h"
#include "app/core/SoundManager.h"
#include "app/scenes/BannerBand.h"
#include "app/scenes/SceneKit.h"
#include "app/scenes/ScenePicturesAhead.h"
#include "app/scenes/Scenes.h"
#include "app/scenes/SplashBuilder.h"
#include "app/scenes/art/ArtLibrary.h"
#include "app/ui/UguiCanvasLoading.h"
#include "app/ui/UguiCanvasTransition.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Physics2DRaycaster.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Tamsel::Quillo14::scenes {
namespace {

constexpr int kTransitionOrder = 100;
constexpr int kLoadingOrder = 110;
constexpr int kSplashOrder = 105;

engine::GameObject* buildLoading(engine::Scene& scene, engine::Camera* ui,
                                 UguiCanvasLoading*& out) {
    auto* obj = scene.createRoot("CanvasLoading");
    rootCanvas(obj, ui, kLoadingOrder);
    obj->addComponent<engine::ui::CanvasGroup>();
    auto* shade = image(obj, "Shade", nullptr, {0, 0}, {0, 0});
    stretch(engine::ui::RectTransform::of(shade->gameObject()));
    shade->setColor(engine::Color{0.16f, 0.12f, 0.3f, 0.55f});
    shade->setRaycastTarget(true);  // nothing below is touched while an advertisement is pending
    auto* label = obj->createChild("Label");
    engine::ui::RectTransform::of(*label).setSizeDelta({1040, 200});
    out = obj->addComponent<UguiCanvasLoading>();
    out->hideOnAwake = true;
    const bool ja = GameManager::isJA();
    auto pieces = art::LoadingPieces(ja);
    const float step = 118.f;
    for (size_t i = 0; i < pieces.size(); ++i) {
        float x = (static_cast<float>(i) - (pieces.size() - 1) / 2.f) * step;
        auto* word = image(label, "Word" + std::to_string(i), pieces[i], {x, 0}, {130, 150});
        out->Words.emplace_back(&word->rectTransform());
    }
    return obj;
}

}  // namespace

void BuildMainScene(engine::Scene& scene) {
    auto* managerObj = scene.createRoot("GameManager");

    auto* mainCamObj = scene.createRoot("Main Camera");
    mainCamObj->transform().setPosition({0, 0, -10});
    auto* mainCam = mainCamObj->addComponent<engine::Camera>();
    mainCam->setOrthographicSize(9.6f);
    mainCam->setDepth(0);
    mainCam->setBackgroundColor(engine::Color::rgb(255, 246, 222));
    // Game pieces take touches through their 2D colliders, picked under this camera.
    mainCamObj->addComponent<engine::Physics2DRaycaster>();

    auto* uiCamObj = scene.createRoot("UI Camera");
    uiCamObj->transform().setPosition({0, 0, -10});
    auto* uiCam = uiCamObj->addComponent<engine::Camera>();
    uiCam->setCullingMask(0);
    uiCam->setDepth(1);
    uiCam->setClearFlags(engine::CameraClearFlags::Nothing);

    auto* soundObj = scene.createRoot("SoundManager");
    auto* music = soundObj->addComponent<engine::AudioSource>();
    music->setPlayOnAwake(false);
    music->setLoop(true);
    auto* sound = soundObj->addComponent<SoundManager>();
    sound->bgms = SoundManager::LoadTable(SoundManager::MusicIds(), SoundManager::SoundFolder());
    sound->sounds = SoundManager::LoadTable(SoundManager::EffectIds(), SoundManager::SoundFolder());

    BuildBannerBand(scene, uiCam);

    auto* transitionObj = scene.createRoot("CanvasTransition");
    rootCanvas(transitionObj, uiCam, kTransitionOrder);
    transitionObj->addComponent<engine::ui::CanvasGroup>();
    auto* curtain = image(transitionObj, "Curtain", art::Curtain(), {0, 0}, {0, 0});
    stretch(engine::ui::RectTransform::of(curtain->gameObject()));
    curtain->setRaycastTarget(true);  // the covered screen takes no touches
    // The dots cover every screen shape unstretched: one small tile repeated.
    auto* dots = transitionObj->createChild("Dots");
    engine::ui::RectTransform::of(*dots).setSizeDelta({1500, 2400});
    const auto tile = art::CurtainDots();
    const engine::Vec2 step = art::kCurtainTile;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            image(dots, "Tile" + std::to_string(row * 3 + col), tile,
                  {step.x * (col + 0.5f), -step.y * (row + 0.5f)}, step, {0, 1});
    auto* transition = transitionObj->addComponent<UguiCanvasTransition>();
    transition->hideOnAwake = true;

    UguiCanvasLoading* loading = nullptr;
    buildLoading(scene, uiCam, loading);
    BuildSplash(scene, uiCam, kSplashOrder, GameManager::isJA());

    auto* manager = managerObj->addComponent<GameManager>();
    manager->mainCamera = mainCam;
    manager->uiCamera = uiCam;
    manager->soundManager = sound;
    manager->canvasTransition = transition;
    manager->canvasLoading = loading;
    manager->prepareScene = [](const std::string& name) -> std::unique_ptr<ScenePreparation> {
        return ScenePicturesAhead::of(name);
    };
}

}  // namespace Tamsel::Quillo14::scenes
