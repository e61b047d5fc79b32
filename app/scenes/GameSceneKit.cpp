#include "app/scenes/GameSceneKit.h"

#include <cmath>
#include <utility>

#include "app/art/Painter.h"
#include "app/core/GameController.h"
#include "app/core/GameManager.h"
#include "app/games/GameCatalog.h"
#include "app/scenes/SceneKit.h"
#include "app/scenes/art/ArtLibrary.h"
#include "app/scenes/art/DeferredPictures.h"
#include "app/ui/CompletionCheer.h"
#include "app/ui/Hanamaru.h"
#include "app/ui/IdleHint.h"
#include "app/ui/PicturesWhileShown.h"
#include "app/ui/RewardBuilder.h"
#include "app/ui/Stamp.h"
#include "app/ui/TutorialHand.h"
#include "app/ui/UguiCanvas.h"
#include "app/ui/UguiFitRectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/storage/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Tamsel::Quillo14 {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::ui::CanvasGroup;
using engine::ui::RectTransform;

namespace {

const Color kKitWhite = Color::white();
const Color kKitInk = art::hex(0x5A3E36);

// ---------------------------------------------------------------- art

art::SpritePtr NextButtonArt(bool ja) {
    return art::cached(ja ? "kit-next-ja" : "kit-next-en", 560, 210, [ja](art::Painter& p) {
        p.bubble(art::roundRect(24, 20, 512, 150, 75), art::hex(0xFF8C2B), 14, 8, kKitWhite);
        p.text(ja ? "つぎへ" : "NEXT", ja ? 84 : 88, 240, 93, kKitWhite, 7, art::hex(0xC8561A));
        p.fill(art::circle(440, 95, 46), kKitWhite);
        p.fill(art::polygon({{424, 68}, {424, 122}, {468, 95}}), art::hex(0xFF8C2B));
    });
}

art::SpritePtr RetryCardArt(bool ja) {
    return art::cached(ja ? "kit-retry-ja" : "kit-retry-en", 1000, 440, [ja](art::Painter& p) {
        art::Shape card = art::roundRect(20, 16, 960, 400, 70);
        p.bubble(card, art::hex(0xFFF6D8), 12, 10, art::hex(0xFFC93D));
        p.text(ja ? "もういちど あそぶ？" : "Play again?", ja ? 70 : 78, 500, 100,
               art::hex(0xFF6B4A), 6, kKitWhite);
        p.fill(art::star(95, 100, 44, 18, 5), art::hex(0xFFC93D));
        p.fill(art::star(905, 100, 44, 18, 5), art::hex(0xFFC93D));
    });
}

art::SpritePtr AgainButtonArt(bool ja) {
    return art::cached(ja ? "kit-again-ja" : "kit-again-en", 640, 210, [ja](art::Painter& p) {
        p.bubble(art::roundRect(24, 18, 592, 156, 78), art::hex(0x2EB872), 14, 8, kKitWhite);
        // A round arrow: play once more.
        p.stroke(art::subtract(art::circle(120, 96, 40),
                               art::polygon({{120, 96}, {180, 40}, {180, 96}})),
                 14, kKitWhite);
        p.fill(art::polygon({{146, 52}, {182, 58}, {160, 88}}), kKitWhite);
        p.text(ja ? "もういちど" : "AGAIN", ja ? 76 : 84, 370, 94, kKitWhite, 7,
               art::hex(0x1B7A4B));
    });
}

art::SpritePtr OkButtonArt(bool ja) {
    return art::cached(ja ? "kit-ok-ja" : "kit-ok-en", 520, 210, [ja](art::Painter& p) {
        p.bubble(art::roundRect(24, 18, 472, 156, 78), art::hex(0xFF6FA8), 14, 8, kKitWhite);
        // A check mark for a child who cannot read the word yet.
        p.fill(art::circle(104, 94, 46), kKitWhite);
        p.fill(art::polyline({{80, 96}, {98, 116}, {130, 74}}, 14), art::hex(0xFF6FA8));
        p.text(ja ? "わかった！" : "OK!", ja ? 62 : 92, 322, 94, kKitWhite, 7, art::hex(0xC2306E));
    });
}

// A pointing hand, the fingertip at (x, y).
void DrawHand(art::Painter& p, float x, float y) {
    art::Shape finger = art::roundRect(x - 24, y, 48, 120, 24);
    art::Shape palm = art::roundRect(x - 44, y + 84, 128, 130, 44);
    art::Shape thumb = art::roundRect(x - 86, y + 110, 70, 44, 22);
    art::Shape hand = art::unite(art::unite(finger, palm), thumb);
    p.fill(art::offset(hand, 6, 10), Color{0, 0, 0, 0.18f}, 8);
    p.fill(art::grow(hand, 7), kKitInk);
    p.fill(hand, art::vertical(art::hex(0xFFE2C4), art::hex(0xFFC59A), y, y + 214));
    for (int k = 0; k < 3; ++k)
        p.stroke(art::roundRect(x + 26, y + 104 + k * 32.f, 56, 1, 0), 4, art::hex(0xE0A27A));
}

// The drag gesture over the game's picture: the finger where the drag begins, dots along the way
// and an arrow head where the piece goes.
void DrawGesture(art::Painter& p, Vec2 from, Vec2 to) {
    const int dots = 9;
    Vec2 mid{(from.x + to.x) / 2 + 90, (from.y + to.y) / 2 + 40};
    auto at = [&](float t) {
        float u = 1 - t;
        return Vec2{u * u * from.x + 2 * u * t * mid.x + t * t * to.x,
                    u * u * from.y + 2 * u * t * mid.y + t * t * to.y};
    };
    for (int i = 0; i < dots; ++i) {
        Vec2 q = at(static_cast<float>(i) / dots);
        p.fill(art::circle(q.x, q.y, 15), kKitWhite);
        p.fill(art::circle(q.x, q.y, 10), art::hex(0xFF5E7E));
    }
    Vec2 a = at(0.88f), b = to;
    float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    dx /= len;
    dy /= len;
    Vec2 tip{b.x, b.y}, left{b.x - dx * 56 - dy * 34, b.y - dy * 56 + dx * 34},
        right{b.x - dx * 56 + dy * 34, b.y - dy * 56 - dx * 34};
    p.fill(art::grow(art::polygon({tip, left, right}), 7), kKitWhite);
    p.fill(art::polygon({tip, left, right}), art::hex(0xFF5E7E));
}

// Where the gesture of a game's tutorial begins and ends, in the card's pixels (y down).
std::pair<Vec2, Vec2> GesturePath(const std::string& game) {
    if (const GameEntry* row = GameCatalog::find(game)) return {row->gestureFrom, row->gestureTo};
    return {{750, 290}, {480, 480}};
}

// The tutorial's moving hand, its fingertip at (100, 12) of 200 × 240.
art::SpritePtr HandArt() {
    return art::cached("kit-hand", 200, 240, [](art::Painter& p) { DrawHand(p, 100, 12); });
}

art::SpritePtr TutorialCardArt(const std::string& game, bool ja) {
    return art::cached(
        "kit-tutorial-" + game + (ja ? "-ja" : "-en"), 920, 1180, [game, ja](art::Painter& p) {
            p.bubble(art::roundRect(20, 16, 880, 1130, 80), kKitWhite, 14, 12, art::hex(0x8FD3FF));
            p.fill(art::roundRect(90, 80, 740, 740, 56), art::hex(0xEAF6FF));
            art::drawGamePicture(p, game, 110, 100, 700);
            auto [from, to] = GesturePath(game);
            DrawGesture(p, from, to);
            auto [line1, line2] = GameSceneKit::TutorialText(game, ja);
            const int size = ja ? 66 : 72;
            p.text(line1, size, 460, 910, kKitInk, 5, kKitWhite);
            p.text(line2, size, 460, 1010, kKitInk, 5, kKitWhite);
        });
}

// ---------------------------------------------------------------- objects

RectTransform& KitPlace(GameObject& obj, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
    auto& rt = RectTransform::of(obj);
    rt.setAnchors(anchor, anchor);
    rt.setPivot(pivot);
    rt.setAnchoredPosition(pos);
    rt.setSizeDelta(size);
    return rt;
}

RectTransform& KitStretch(GameObject& obj) {
    auto& rt = RectTransform::of(obj);
    rt.setAnchors({0, 0}, {1, 1});
    rt.setPivot({0.5f, 0.5f});
    rt.setAnchoredPosition({0, 0});
    rt.setSizeDelta({0, 0});
    return rt;
}

engine::ui::Image* KitPicture(GameObject& obj, const art::SpritePtr& sprite, bool touchable) {
    auto* img = obj.addComponent<engine::ui::Image>();
    img->setSprite(sprite);
    img->setPreserveAspect(true);
    img->setRaycastTarget(touchable);
    return img;
}

// A pressable picture that calls `action` on the controller (its virtual handler, so a game's
// override runs).
GameObject* MakeButton(GameObject& parent, const char* name, const art::SpritePtr& sprite,
                       std::function<void()> action) {
    GameObject* obj = parent.createChild(name);
    KitPicture(*obj, sprite, true);
    return scenes::pressFeedback(obj, std::move(action));
}

template <class F>
std::function<void()> Call(GameController& controller, F f) {
    engine::Ref<GameController> ref(&controller);
    return [ref, f] {
        if (ref) f(*ref);
    };
}

CanvasGroup* KitGroup(GameObject& obj, float alpha, bool live) {
    auto* cg = obj.addComponent<CanvasGroup>();
    cg->setAlpha(alpha);
    cg->setInteractable(live);
    cg->setBlocksRaycasts(live);
    return cg;
}

// Holds a big picture only while its layer can be seen: the tutorial card shows for a few
// seconds at most once a day, the game goes on for minutes after it. Checked after the tweens
// of the frame, so the card is there on the first frame the layer fades in.
class PictureWhileShown : public engine::Component {
public:
    engine::Ref<CanvasGroup> layer;
    engine::Ref<engine::ui::Image> image;
    std::function<art::SpritePtr()> make;

    // Paints it now, while the scene loads behind the curtain, and keeps it until it has been
    // seen: the frame the layer fades in is one the child can already touch.
    void prepare() {
        auto* img = image.get();
        if (!img || img->sprite() || !make) return;
        img->setSprite(make());
        waiting_ = true;
    }

    void lateUpdate() override {
        auto* img = image.get();
        auto* group = layer.get();
        if (!img || !group) return;
        const bool seen = group->alpha() > 0;
        if (seen) {
            waiting_ = false;
            if (!img->sprite() && make) img->setSprite(make());
            if (img->sprite() && !img->enabled()) img->setEnabled(true);
        } else if (img->sprite() && !waiting_) {
            img->setEnabled(false);
            img->setSprite(nullptr);
        }
    }

private:
    bool waiting_ = false;
};

// The hand that shows the gesture over the card, in a loop, carrying the game's piece where the
// game has one drawn for it.
void AddTutorialHand(GameObject& card, CanvasGroup& layer, const std::string& game) {
    auto [from, to] = GesturePath(game);
    // Card pixels (y down, from the top-left) to the card's own units (y up, from its centre).
    auto local = [](Vec2 p) { return Vec2{p.x - 460, 590 - p.y}; };
    auto* hand = card.addComponent<TutorialHand>();
    hand->from = local(from);
    hand->to = local(to);
    hand->bend = local(Vec2{(from.x + to.x) / 2 + 90, (from.y + to.y) / 2 + 40});
    hand->layer = &layer;
    const GameEntry* row = GameCatalog::find(game);
    if (row && row->tutorialPiece) {
        GameObject* piece = card.createChild("Piece");
        KitPlace(*piece, {0.5f, 0.5f}, {0.5f, 0.5f}, hand->from, {111, 111});
        KitPicture(*piece, row->tutorialPiece(), false);
        hand->piece = &RectTransform::of(*piece);
        hand->pieceGroup = KitGroup(*piece, 0, false);
    }
    GameObject* handObj = card.createChild("Hand");
    KitPlace(*handObj, {0.5f, 0.5f}, {0.5f, 1 - 12.f / 240}, hand->from, {200, 240});
    KitPicture(*handObj, HandArt(), false);
    hand->hand = &RectTransform::of(*handObj);
    hand->handGroup = KitGroup(*handObj, 1, false);
    hand->pose(0);
}

UguiCanvas* BuildTutorial(GameObject& canvasRoot, GameController& controller,
                          const std::string& game, bool ja) {
    GameObject* layer = canvasRoot.createChild("CanvasTutorial");
    KitStretch(*layer);
    auto* nested = layer->addComponent<engine::ui::Canvas>();
    nested->setOverrideSorting(true);
    nested->setSortingOrder(GameSceneKit::kTutorialSortingOrder);
    auto* layerGroup = layer->addComponent<CanvasGroup>();
    layer->addComponent<engine::ui::GraphicRaycaster>();
    auto* tutorial = layer->addComponent<UguiCanvas>();
    tutorial->hideOnAwake = true;

    // The dimmed game behind the card takes the touches while the panel is up.
    GameObject* dim = layer->createChild("Dim");
    KitStretch(*dim);
    auto* dimImage = dim->addComponent<engine::ui::Image>();
    dimImage->setColor(Color{0.12f, 0.1f, 0.25f, 0.55f});

    GameObject* card = layer->createChild("Card");
    KitPlace(*card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {920, 1180});
    auto* cardImage = KitPicture(*card, nullptr, false);
    cardImage->setEnabled(false);  // no picture yet: draws nothing, not a blank rectangle
    auto* holder = card->addComponent<PictureWhileShown>();
    holder->layer = layerGroup;
    holder->image = cardImage;
    holder->make = [game, ja] { return TutorialCardArt(game, ja); };
    // The card is due when its game has not shown it today.
    const GameEntry* row = GameCatalog::find(game);
    GameManager* gm = GameManager::Instance();
    if (row && row->tutorialKey && gm &&
        !gm->IsToday(engine::PrefsStore::shared().getString(row->tutorialKey)))
        holder->prepare();
    AddTutorialHand(*card, *layerGroup, game);

    GameObject* ok = scenes::withEnglish(
        MakeButton(*layer, "ButtonOk", OkButtonArt(true),
                   Call(controller, [](GameController& c) { c.ActionTutorialOk(); })),
        [] { return OkButtonArt(false); });
    KitPlace(*ok, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -590}, {520, 210});
    return tutorial;
}

}  // namespace

void GameSceneKit::Pictures(const GameEntry& game, bool ja,
                            std::vector<std::function<art::SpritePtr()>>& textless,
                            std::vector<std::function<art::SpritePtr()>>& withText) {
    auto both = [&](art::SpritePtr (*picture)(bool)) {
        withText.emplace_back([picture] { return picture(true); });
        if (!ja) withText.emplace_back([picture] { return picture(false); });
    };
    if (game.scenePictures) textless = game.scenePictures();
    if (game.sceneTextPictures) withText = game.sceneTextPictures(ja);
    textless.emplace_back(art::BackButton);
    textless.emplace_back(HandArt);
    both(art::EndButton);
    if (game.playAgainPanel) {
        both(RetryCardArt);
        both(AgainButtonArt);
    }
    both(NextButtonArt);
    if (!game.tutorialKey) return;
    if (game.tutorialPiece) textless.emplace_back(game.tutorialPiece);
    both(OkButtonArt);
    GameManager* gm = GameManager::Instance();
    if (gm && !gm->IsToday(engine::PrefsStore::shared().getString(game.tutorialKey)))
        withText.emplace_back(
            [scene = std::string(game.scene), ja] { return TutorialCardArt(scene, ja); });
}

std::pair<std::string, std::string> GameSceneKit::TutorialText(const std::string& game,
                                                               bool japanese) {
    using Lines = std::pair<std::string, std::string>;
    if (const GameEntry* row = GameCatalog::find(game)) {
        const auto& lines = japanese ? row->tutorialJapanese : row->tutorialEnglish;
        return Lines{lines.first, lines.second};
    }
    return japanese ? Lines{"ゆびで うごかして", "あそぼう！"}
                    : Lines{"Drag with your", "finger and play!"};
}

GameSceneKit::Parts GameSceneKit::Build(engine::Scene& scene, GameController& controller,
                                        const Options& options) {
    const bool ja = GameManager::isJA();
    // Quiet lookup: a scene built without the main scene (a test of the scene alone) still works.
    GameManager* gm = scene.world().findObjectOfType<GameManager>();
    Parts parts;

    // Under the controller's root, so scenarios reach it as "GameController/Canvas/…".
    GameObject* root = controller.gameObject().createChild("Canvas");
    auto* canvas = root->addComponent<engine::ui::Canvas>();
    canvas->setRenderMode(engine::ui::RenderMode::ScreenSpaceCamera);
    if (gm && gm->uiCamera) canvas->setWorldCamera(gm->uiCamera.get());
    canvas->setSortingOrder(kCanvasSortingOrder);
    // The whole design stays visible on any screen shape, as on the other screens.
    root->addComponent<engine::ui::CanvasScaler>()->setScreenMatchMode(
        engine::ui::ScreenMatchMode::Expand);
    root->addComponent<engine::ui::GraphicRaycaster>();
    parts.canvas = canvas;

    // The controls keep to the fitted area (and follow it when the banner room changes).
    GameObject* fit = root->createChild("FitArea");
    KitStretch(*fit);
    fit->addComponent<UguiFitRectTransform>();
    parts.fitArea = fit;

    GameObject* back = MakeButton(*fit, "ButtonBack", art::BackButton(),
                                  Call(controller, [](GameController& c) { c.ActionBack(); }));
    KitPlace(*back, {0, 1}, {0, 1}, {28, -28}, {190, 200});
    controller.buttonBack = back;

    GameObject* end = scenes::withEnglish(
        MakeButton(*fit, "ButtonEnd", art::EndButton(true),
                   Call(controller, [](GameController& c) { c.ActionEndGame(); })),
        [] { return art::EndButton(false); });
    KitPlace(*end, {1, 1}, {1, 1}, {-28, -28}, {440, 190});
    controller.buttonEnd = end;

    if (options.retryPanel) {
        // Hangs below the fitted area (top edge on its bottom) until it slides up. It slides up
        // after every board, in a frame the child can touch: painted while the scene loads
        // behind the curtain (its text keeps it off the paint-ahead thread) and kept.
        art::DeferredPictures deferred;
        GameObject* retry = fit->createChild("RetryInfo");
        KitPlace(*retry, {0.5f, 0}, {0.5f, 1}, {0, 0}, {1000, kRetryPanelHeight});
        scenes::withEnglish(KitPicture(*retry, RetryCardArt(true), true),
                            [] { return RetryCardArt(false); });
        CanvasGroup* retryGroup = KitGroup(*retry, 0, false);
        std::function<void()> again = options.onPlayAgain ? options.onPlayAgain : [] {};
        GameObject* button = scenes::withEnglish(
            MakeButton(*retry, "ButtonAgain", AgainButtonArt(true), std::move(again)),
            [] { return AgainButtonArt(false); });
        KitPlace(*button, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {640, 210});
        scenes::picturesWhileShown(*retry, deferred, retryGroup);
        if (auto* pictures = retry->getComponent<PicturesWhileShown>()) pictures->keep();
        controller.retryInfo = retry;
        parts.buttonAgain = button;
    }

    GameObject* reward = fit->createChild("Reward");
    KitStretch(*reward);
    controller.hanamaru = RewardBuilder::BuildHanamaru(*reward, ja);
    controller.stamp = RewardBuilder::BuildStamp(*reward, ja);

    // Over the reward, which lets touches through; invisible and inert until revealed.
    {
        // Shown only after the reward, which the child can touch through: painted with the
        // scene, behind the curtain, and kept. The scope ends here, so what is built after it
        // (the tutorial card, the hint's hand) is painted as usual.
        art::DeferredPictures deferredNext;
        GameObject* next = scenes::withEnglish(
            MakeButton(*fit, "ButtonNext", NextButtonArt(true),
                       Call(controller, [](GameController& c) { c.ActionEndGameNext(); })),
            [] { return NextButtonArt(false); });
        KitPlace(*next, {0.5f, 0}, {0.5f, 0}, {0, 150}, {560, 210});
        scenes::picturesWhileShown(*next, deferredNext, KitGroup(*next, 0, false));
        if (auto* pictures = next->getComponent<PicturesWhileShown>()) pictures->keep();
        controller.buttonNext = next;
    }

    // The cheer of a finished board flies in the game world, from the board itself.
    controller.cheer = CompletionCheer::Build(controller.gameObject());
    if (options.idleHint) {
        // The tutorial's hand, in the game world at a hundred pixels a unit, fingertip first.
        const art::SpritePtr ui = HandArt();
        auto sprite = engine::Sprite::create(ui->texture(), ui->rect(), {0.5f, 1 - 12.f / 240},
                                             100.f, "hint_hand");
        IdleHint* hint = IdleHint::Build(controller.gameObject(), sprite);
        engine::Ref<GameController> ref(&controller);
        hint->nextMove = [ref]() -> std::optional<IdleHint::Move> {
            if (!ref || !ref->MayHint()) return std::nullopt;
            return ref->HintMove();
        };
        controller.idleHint = hint;
    }

    if (options.tutorial)
        controller.canvasTutorial = BuildTutorial(*root, controller, options.game, ja);
    return parts;
}

}  // namespace Tamsel::Quillo14
