// The title scene, built anew on every visit. Paths a scenario can tap:
//
//   Title/TitleController/Canvas/CanvasTitle/ButtonStart            the title's start button
//   Title/TitleController/Canvas/CanvasGameSelect/ButtonBack        back to the title screen
//   Title/TitleController/Canvas/CanvasGameSelect/ButtonGame0101    one button per game scene
//     … ButtonGame0102, ButtonGame0201, ButtonGame0202, ButtonGame0301, ButtonGame0401
//
// The panels and their buttons are listed in TitlePanels.h.
//
// TitleController carries the controller; Canvas is the main canvas (its camera is set by the
// controller) with the background, and the two screens nested in it, both starting hidden.
#include "app/core/GameManager.h"
#include "app/core/TitleController.h"
#include "app/games/GameCatalog.h"
#include "app/scenes/ATTDialogScene.h"
#include "app/scenes/PicturesAhead.h"
#include "app/scenes/SceneKit.h"
#include "app/scenes/Scenes.h"
#include "app/scenes/TitleGlowth.h"
#include "app/scenes/TitleLayout.h"
#include "app/scenes/TitleLife.h"
#include "app/scenes/TitlePanels.h"
#include "app/scenes/art/ArtLibrary.h"
#include "app/scenes/art/DeferredPictures.h"
#include "app/services/social/LineController.h"
#include "app/ui/CommonDialog.h"
#include "app/ui/GameSelectLayout.h"
#include "app/ui/GlowthAnimation.h"
#include "app/ui/ParentalGate.h"
#include "app/ui/PicturesWhileShown.h"
#include "app/ui/UguiCanvas.h"
#include "app/ui/UguiCanvasGlowth.h"
#include "app/ui/UguiCanvasHighlight.h"
#include "app/ui/UguiCanvasSettings.h"
#include "app/ui/UguiCanvasTitle.h"
#include "app/ui/UguiFitDesignScale.h"
#include "app/ui/UguiFitRectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Tamsel::Quillo14::scenes {
namespace {

void buildBackground(engine::GameObject* canvas) {
    auto* sky = image(canvas, "Sky", art::Sky(), {0, 0}, {0, 0});
    stretch(sky->rectTransform());
    // Beside the mascot, clear of the logo and the corner buttons on every screen shape; each
    // screen has its own sun, where its buttons leave room.
    image(canvas, "Cloud1", art::Cloud(), {170, 60}, {300, 157}, {0, 0.5f});
    image(canvas, "Cloud2", art::Cloud(), {-150, -60}, {300, 157}, {1, 0.5f});
    auto* hills = image(canvas, "Hills", art::Hills(), {0, 280}, {0, 560});
    hills->rectTransform().setAnchors({0, 0}, {1, 0});
    hills->rectTransform().setSizeDelta({0, 560});
}

}  // namespace

void BuildTitleScene(engine::Scene& scene) {
    // The growth layer and the review dialog are drawn in the device language.
    const bool ja = GameManager::isJA();
    auto* root = scene.createRoot("TitleController");
    auto* controller = root->addComponent<TitleController>();
    engine::Ref<TitleController> ref(controller);

    auto* canvasObj = root->createChild("Canvas");
    rootCanvas(canvasObj, nullptr, 0);
    controller->canvas = canvasObj->getComponent<engine::ui::Canvas>();
    buildBackground(canvasObj);

    auto* titleObj = layer(canvasObj, "CanvasTitle");
    titleObj->addComponent<UguiFitRectTransform>();
    titleObj->addComponent<UguiFitDesignScale>();
    image(titleObj, "Sun", art::Sun(), {0, -130}, {260, 260}, {0.5f, 1});  // between the corners
    withEnglish(image(titleObj, "Logo", art::TitleLogo(true), TitleLayout::kLogoPos,
                      TitleLayout::kLogoSize),
                [] { return art::TitleLogo(false); });
    image(titleObj, "Mascot", art::Mascot(), TitleLayout::kMascotPos, TitleLayout::kMascotSize);
    withEnglish(button(titleObj, "ButtonStart", art::StartButton(true), {0, -380}, {640, 250},
                       [ref] {
                           if (ref) ref->ActionStart();
                       }),
                [] { return art::StartButton(false); });
    auto* title = titleObj->addComponent<UguiCanvasTitle>();
    title->hideOnAwake = true;
    title->highlightButton = BuildTitleButtons(titleObj, ref);
    controller->canvasTitle = title;

    auto* selectObj = layer(canvasObj, "CanvasGameSelect");
    selectObj->addComponent<UguiFitRectTransform>();
    selectObj->addComponent<UguiFitDesignScale>();
    image(selectObj, "Sun", art::Sun(), {-150, -150}, {300, 300}, {1, 1});  // beside the header
    withEnglish(image(selectObj, "Header", art::SelectHeader(true), {-40, 790}, {560, 160}),
                [] { return art::SelectHeader(false); });
    button(selectObj, "ButtonBack", art::BackButton(), {-430, 790}, {190, 200}, [ref] {
        if (ref) ref->ActionBack();
    });
    std::vector<engine::Ref<engine::ui::RectTransform>> tiles;
    const auto& games = GameCatalog::games();
    for (size_t i = 0; i < games.size(); ++i) {
        std::string game = games[i].scene;
        float x = i % 2 == 0 ? -250.f : 250.f;
        float y = 420.f - static_cast<float>(i / 2) * 490.f;
        auto* tile = button(selectObj, "Button" + game, art::GameButton(game), {x, y}, {440, 440},
                            [ref, game] {
                                if (ref) ref->ActionSelectGame(game);
                            });
        tiles.emplace_back(&engine::ui::RectTransform::of(*tile));
    }
    auto* select = selectObj->addComponent<UguiCanvas>();
    select->hideOnAwake = true;
    controller->canvasGameSelect = select;
    controller->GameSelectGlowthes = BuildGameSelectGlowthes(selectObj);
    // The tiles grow into the room the screen gives them, clear of the character at the foot.
    auto* layout = selectObj->addComponent<GameSelectLayout>();
    layout->tiles = std::move(tiles);
    if (auto* figure = selectObj->find("Glowth"))
        layout->figure = &engine::ui::RectTransform::of(*figure);
    // The panels nobody sees at first: not painted with the title's first frame but ahead, off
    // the main thread, once it is up (held while the title lives); a panel opened before its
    // pictures are done waits for them.
    std::vector<std::function<art::SpritePtr()>> ahead;
    auto group = [](engine::GameObject& obj) {
        return obj.getComponent<engine::ui::CanvasGroup>();
    };
    auto later = [&](auto build) {
        art::DeferredPictures deferred;
        auto* built = build();
        engine::GameObject& obj = built->gameObject();
        for (auto& paint : picturesWhileShown(obj, deferred, group(obj)))
            ahead.push_back(std::move(paint));
        return built;
    };
    // The growth layer shows seldom (a stage reached): each stage's pictures are painted when
    // it plays (BuildGlowthCanvas).
    auto* glowth = BuildGlowthCanvas(canvasObj, ja);
    controller->canvasGlowth = glowth;
    // Back from a game that grows the character, its stage plays as the curtain lifts: painted
    // now, while the curtain still covers the screen.
    int stage = 0;
    if (GameManager* gm = GameManager::Instance(); gm && gm->playTime > 0) {
        stage = TitleController::GlowthStageAfter(gm->playTime);
        if (stage >= 1 && static_cast<size_t>(stage) <= glowth->GlowthAnimations.size())
            if (auto* animation = glowth->GlowthAnimations[static_cast<size_t>(stage) - 1].get())
                if (auto* pictures = animation->gameObject().getComponent<PicturesWhileShown>())
                    pictures->prepare();
    }

    // The game select's figure of the stage it will show: back from a game the select comes up
    // with the screen, so it is painted now, behind the curtain; otherwise ahead, off the main
    // thread, before the child gets there.
    {
        GameManager* gm = GameManager::Instance();
        const float playTime = gm ? gm->playTime : 0.f;
        const size_t shown = static_cast<size_t>(TitleController::GameSelectStageAfter(playTime));
        const auto& figures = controller->GameSelectGlowthes;
        if (shown < figures.size() && figures[shown])
            if (auto* pictures = figures[shown]->getComponent<PicturesWhileShown>()) {
                if (playTime > 0)
                    pictures->prepare();
                else
                    for (auto& paint : pictures->paints()) ahead.push_back(std::move(paint));
            }
    }

    // The panels, above both screens.
    controller->canvasSettings = later([&] { return BuildSettingsPanel(canvasObj); });
    controller->canvasHighlight = later([&] { return BuildHighlightPanel(canvasObj); });
    auto* line = later([&] { return BuildLinePanel(scene, ref); });
    controller->canvasLine = line->gameObject().getComponent<engine::ui::Canvas>();
    // The announcement and the review request come by themselves, seldom: painted when they
    // open, let go when they close.
    auto* dialog = [&] {
        art::DeferredPictures deferred;
        auto* built = BuildCommonDialog(scene);
        picturesWhileShown(built->gameObject(), deferred, nullptr);
        return built;
    }();
    controller->commonDialog = dialog->gameObject().getComponent<engine::ui::Canvas>();
    controller->parentalGate = later([&] { return BuildParentalGate(scene); });
    // Over the social links, the gate's close button is the only one showing.
    if (engine::GameObject* close = line->gameObject().find("Frame/ButtonClose"))
        controller->parentalGate->closeButtonsBelow.emplace_back(close);
    BuildATTDialog(scene);
    {
        art::DeferredPictures deferred;
        engine::GameObject* review = BuildReviewDialog(scene, ref, ja);
        auto paints = picturesWhileShown(*review, deferred, nullptr);
        controller->canvasReviewDialog = review->getComponent<engine::ui::Canvas>();
        // Due on this visit, it opens in a frame the child can touch: after the growth step
        // (seconds from now: painted ahead off the main thread) or as the screen comes up
        // (painted now, behind the curtain).
        if (controller->ReviewDialogDue()) {
            if (stage >= 1) {
                for (auto& paint : paints) ahead.push_back(std::move(paint));
            } else if (auto* pictures = review->getComponent<PicturesWhileShown>()) {
                pictures->prepare();
            }
        }
    }
    AddTitleLife(*canvasObj);
    root->addComponent<PicturesAhead>()->pictures = std::move(ahead);
}

}  // namespace Tamsel::Quillo14::scenes
