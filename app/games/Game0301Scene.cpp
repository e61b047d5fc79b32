#include "app/games/Game0301Scene.h"

#include <fmt/format.h>

#include <functional>
#include <string>

#include "app/core/GameManager.h"
#include "app/games/Draggable.h"
#include "app/games/Game0301.h"
#include "app/games/art/Game0301Art.h"
#include "app/games/art/Game0301Pictures.h"
#include "app/scenes/GameSceneKit.h"
#include "app/scenes/SceneKit.h"
#include "app/scenes/art/ArtLibrary.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Tamsel::Quillo14 {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::ui::CanvasGroup;
using engine::ui::RectTransform;
using L0301 = Game0301Layout;

// Sorting orders of the world: placed stickers climb from the game's counter above all of it.
constexpr int kTableOrder = -100;
constexpr int kFrameOrder = -20;
// Between the frame and the tray: the picture covers the frame where they overlap, and the tray
// covers both.
constexpr int kPictOrder = -10;
constexpr int kTrayOrder = -5;
// Above the tray at -5 and below the placed stickers, whose counter in the game starts from 10, so
// a sticker on the picture is drawn over one still in the pallet.
constexpr int kPalletStickerOrder = 5;
// World units to canvas units.
constexpr float kCanvasPerUnit = 100.f;
// The selector's cards: their size, the picture inside, and where the two columns and rows sit
// around the screen's centre.
constexpr float kCard = 440.f;
// Leaves a border of (440 - 380) / 2 = 30 units of card around the picture.
constexpr float kThumb = 380.f;
// The columns stand at -240 and 240, so two cards 440 wide keep a gap of 480 - 440 = 40 between
// them.
constexpr float kColumnX = 240.f;
// Upper row first. The rows are 215 + 255 = 470 apart, which leaves 30 between cards 440 high; a
// larger card needs wider steps here.
constexpr float kRowY[2] = {215.f, -255.f};
constexpr float kPagingY = -690.f;
constexpr float kHeaderY = 600.f;
// Paging buttons are 200 wide, so their inner edges lie at -200 and 200, clear of the page dots,
// which reach from -80 to 80.
constexpr float kPagingX = 300.f;

// Adds the renderer itself, so call it once per object. The position is in world space, and the
// sprite may be null for an object whose picture comes later.
void Sprite(GameObject& obj, std::shared_ptr<engine::Sprite> sprite, int order, Vec2 at) {
    obj.transform().setPosition({at.x, at.y, 0});
    auto* r = obj.addComponent<engine::SpriteRenderer>();
    r->setSprite(std::move(sprite));
    r->setSortingOrder(order);
}

RectTransform& Place0301(GameObject& obj, Vec2 anchor, Vec2 pos, Vec2 size) {
    auto& rt = RectTransform::of(obj);
    rt.setAnchors(anchor, anchor);
    rt.setPivot({0.5f, 0.5f});
    rt.setAnchoredPosition(pos);
    rt.setSizeDelta(size);
    return rt;
}

// A zero size delta between two separate anchors makes the rectangle follow its parent: it fills
// the given fraction of it and resizes with the screen.
RectTransform& Stretch(GameObject& obj, Vec2 min = {0, 0}, Vec2 max = {1, 1}) {
    auto& rt = RectTransform::of(obj);
    rt.setAnchors(min, max);
    rt.setPivot({0.5f, 0.5f});
    rt.setAnchoredPosition({0, 0});
    rt.setSizeDelta({0, 0});
    return rt;
}

engine::ui::Image* Picture0301(GameObject& obj, std::shared_ptr<engine::Sprite> sprite,
                               bool touchable) {
    auto* img = obj.addComponent<engine::ui::Image>();
    img->setSprite(std::move(sprite));
    img->setPreserveAspect(true);
    img->setRaycastTarget(touchable);
    return img;
}

// Alpha alone would leave a hidden group catching touches meant for what lies under it, so the two
// live flags are set along with it.
CanvasGroup* Group(GameObject& obj, float alpha, bool live) {
    auto* cg = obj.addComponent<CanvasGroup>();
    cg->setAlpha(alpha);
    cg->setInteractable(live);
    cg->setBlocksRaycasts(live);
    return cg;
}

GameObject* Button(GameObject& parent, const std::string& name,
                   std::shared_ptr<engine::Sprite> sprite, Game0301& game,
                   std::function<void(Game0301&)> action) {
    GameObject* obj = parent.createChild(name);
    Picture0301(*obj, std::move(sprite), true);
    engine::Ref<Game0301> ref(&game);
    return scenes::pressFeedback(obj, [ref, action] {
        if (ref) action(*ref);
    });
}

// The part of the screen clear of the notch and the banner, as the shared content's.
GameObject* SafeArea(GameObject& parent, const GameManager* gm) {
    GameObject* safe = parent.createChild("Safe");
    // The manager's anchors are fractions of the parent. Without a manager the area is the whole
    // parent, so the scene can still be built.
    if (gm)
        Stretch(*safe, gm->fitRectAnchorMin, gm->fitRectAnchorMax);
    else
        Stretch(*safe);
    return safe;
}

void BuildWorld(engine::Scene& scene, Game0301& game) {
    Sprite(*scene.createRoot("Table"), Game0301Art::Table(), kTableOrder, {0, 0});
    Sprite(*scene.createRoot("PictureFrame"), Game0301Art::PictureFrame(), kFrameOrder,
           L0301::pictureCentre);
    GameObject* pict = scene.createRoot("Pict");
    Sprite(*pict, nullptr, kPictOrder, L0301::pictureCentre);
    game.pict = pict->getComponent<engine::SpriteRenderer>();

    // Each picture's spots, where its drawing marks them.
    GameObject* points = scene.createRoot("TargetPoints");
    for (int id = 1; id <= Game0301Pictures::count; ++id) {
        GameObject* picture = points->createChild(fmt::format("Spots{:02d}", id));
        picture->transform().setPosition({L0301::pictureCentre.x, L0301::pictureCentre.y, 0});
        for (Vec2 at : Game0301Pictures::Spots(id))
            picture->createChild("Spot")->transform().setLocalPosition({at.x, at.y, 0});
        game.targetPointsArray.emplace_back(picture);
    }

    Sprite(*scene.createRoot("Tray"), Game0301Art::Tray(L0301::traySize), kTrayOrder,
           {0, L0301::palletY});
    GameObject* window = scene.createRoot("PalletWindow");
    window->transform().setPosition({0, L0301::palletY, 0});
    auto* mask = window->addComponent<engine::SpriteMask>();
    mask->setSprite(Game0301Art::WindowMask(L0301::windowSize));
    mask->setAlphaCutoff(0.5f);
    game.palletWindow = mask;

    GameObject* strip = scene.createRoot("ColorPallet");
    strip->transform().setPosition({Game0301::PalletX(game.palletPosition), L0301::palletY, 0});
    game.colorPalletT = strip;
    game.stickersT = scene.createRoot("StickersT");
    game.stickerPrefab = L0301::stickerTemplate;
    game.gameAtlas = Game0301Art::Atlas();
}

// The sticker screen's controls: the pallet's scroll buttons beside its window and the button
// back to the pictures at the top.
GameObject* BuildMain(GameObject& canvas, Game0301& game, const GameManager* gm) {
    GameObject* main = canvas.createChild("Main");
    Stretch(*main);
    game.mainCG = Group(*main, 0, false);
    const Vec2 size{L0301::palletButtonSize * kCanvasPerUnit,
                    L0301::palletButtonSize * kCanvasPerUnit};
    for (bool right : {false, true}) {
        GameObject* b = Button(*main, right ? "PalletRight" : "PalletLeft",
                               Game0301Art::ArrowButton(right), game, [right](Game0301& g) {
                                   if (right)
                                       g.ActionPalletRight();
                                   else
                                       g.ActionPalletLeft();
                               });
        Place0301(*b, {0.5f, 0.5f},
                  {(right ? 1 : -1) * L0301::palletButtonX * kCanvasPerUnit,
                   L0301::palletY * kCanvasPerUnit},
                  size);
    }
    GameObject* safe = SafeArea(*main, gm);
    GameObject* selector = Button(*safe, "ButtonSelector", Game0301Art::PicturesButton(), game,
                                  [](Game0301& g) { g.ActionBackToSelector(); });
    // Beside the back button; its pivot in the middle, so the wiggle turns it in place.
    Place0301(*selector, {0, 1}, {358, -128}, {220, 200});
    game.buttonSelector = selector;
    return main;
}

GameObject* BuildSelector(GameObject& canvas, Game0301& game, const GameManager* gm) {
    GameObject* selector = canvas.createChild("Selector");
    Stretch(*selector);
    game.selectorCG = Group(*selector, 1, true);
    // Opaque, and it takes the touches meant for what lies behind.
    GameObject* backdrop = selector->createChild("Backdrop");
    Stretch(*backdrop);
    Picture0301(*backdrop, Game0301Art::SelectorBackdrop(), true)->setPreserveAspect(false);

    GameObject* safe = SafeArea(*selector, gm);
    GameObject* header = safe->createChild("Header");
    // With the cards around the middle, so the group stays together on tall screens.
    Place0301(*header, {0.5f, 0.5f}, {0, kHeaderY}, {900, 200});
    scenes::withEnglish(Picture0301(*header, Game0301Art::SelectorHeader(true), false),
                        [] { return Game0301Art::SelectorHeader(false); });
    for (int page = 1; page <= Game0301::pageCount; ++page) {
        GameObject* pageObj = safe->createChild(fmt::format("Page{}", page));
        Stretch(*pageObj);
        game.pageCgs.emplace_back(Group(*pageObj, page == 1 ? 1.f : 0.f, page == 1));
        for (int k = 0; k < 4; ++k) {
            const int id = (page - 1) * 4 + k + 1;
            GameObject* card = Button(*pageObj, fmt::format("Picture{:02d}", id),
                                      Game0301Art::PictureButtonFrame(), game,
                                      [id](Game0301& g) { g.ActionSelectPicture(id); });
            Place0301(*card, {0.5f, 0.5f}, {(k % 2 ? 1 : -1) * kColumnX, kRowY[k / 2]},
                      {kCard, kCard});
            GameObject* thumb = card->createChild("Thumb");
            Place0301(*thumb, {0.5f, 0.5f}, {0, 0}, {kThumb, kThumb});
            Picture0301(*thumb, Game0301Pictures::Thumbnail(id, static_cast<int>(kThumb)), false);
        }
        // Which page this is, between the paging buttons; it fades with its page.
        GameObject* dots = pageObj->createChild("Dots");
        Place0301(*dots, {0.5f, 0.5f}, {0, kPagingY}, {160, 40});
        Picture0301(*dots, Game0301Art::PageDots(page), false);
    }
    for (bool right : {false, true}) {
        GameObject* b = Button(*safe, right ? "PageRight" : "PageLeft",
                               Game0301Art::ArrowButton(right), game, [right](Game0301& g) {
                                   if (right)
                                       g.ActionPageRight();
                                   else
                                       g.ActionPageLeft();
                               });
        Place0301(*b, {0.5f, 0.5f}, {(right ? 1 : -1) * kPagingX, kPagingY}, {200, 200});
        Group(*b, right ? 1.f : 0.f, right);
        (right ? game.rightButton : game.leftButton) = b;
    }
    return selector;
}

void BuildSticker(GameObject& sticker) {
    auto* r = sticker.addComponent<engine::SpriteRenderer>();
    r->setSortingOrder(kPalletStickerOrder);
    sticker.addComponent<engine::CircleCollider2D>()->setRadius(L0301::stickerRadius);
    sticker.addComponent<Draggable>();
}

}  // namespace

void RegisterGame0301Templates(engine::World& world) {
    if (!world.hasTemplate(L0301::stickerTemplate))
        world.registerTemplate(L0301::stickerTemplate, BuildSticker);
}

void BuildGame0301Scene(engine::Scene& scene) {
    RegisterGame0301Templates(scene.world());
    GameObject* root = scene.createRoot("GameController");
    auto* game = root->addComponent<Game0301>();
    BuildWorld(scene, *game);

    GameSceneKit::Options options;
    options.game = "Game0301";
    options.tutorial = false;
    options.retryPanel = false;
    // No tutorial panel: the idle hint shows the first sticker going onto the picture.
    options.idleHint = true;
    GameSceneKit::Parts parts = GameSceneKit::Build(scene, *game, options);
    game->canvas = parts.canvas;

    // Both screens go under the shared buttons and the reward.
    const GameManager* gm = scene.world().findObjectOfType<GameManager>();
    GameObject& canvas = parts.canvas->gameObject();
    BuildMain(canvas, *game, gm)->setSiblingIndex(0);
    BuildSelector(canvas, *game, gm)->setSiblingIndex(1);
}

std::vector<std::function<art::SpritePtr()>> Game0301ScenePictures() {
    std::vector<std::function<art::SpritePtr()>> pictures{
        Game0301Art::Table, Game0301Art::PictureFrame,
        [] { return Game0301Art::Tray(L0301::traySize); },
        [] { return Game0301Art::WindowMask(L0301::windowSize); }};
    for (int kind = 0; kind < 15; ++kind)
        pictures.emplace_back([kind] { return Game0301Art::Sticker(kind); });
    pictures.emplace_back([] { return Game0301Art::ArrowButton(false); });
    pictures.emplace_back([] { return Game0301Art::ArrowButton(true); });
    pictures.emplace_back(Game0301Art::PicturesButton);
    pictures.emplace_back(Game0301Art::SelectorBackdrop);
    pictures.emplace_back(Game0301Art::PictureButtonFrame);
    for (int id = 1; id <= Game0301::pageCount * 4; ++id)
        pictures.emplace_back(
            [id] { return Game0301Pictures::Thumbnail(id, static_cast<int>(kThumb)); });
    for (int page = 1; page <= Game0301::pageCount; ++page)
        pictures.emplace_back([page] { return Game0301Art::PageDots(page); });
    return pictures;
}

std::vector<std::function<art::SpritePtr()>> Game0301SceneTextPictures(bool ja) {
    std::vector<std::function<art::SpritePtr()>> pictures{
        [] { return Game0301Art::SelectorHeader(true); }};
    if (!ja) pictures.emplace_back([] { return Game0301Art::SelectorHeader(false); });
    return pictures;
}

}  // namespace Tamsel::Quillo14
