#include "app/scenes/TitleGlowth.h"

#include <string>

#include "app/art/Painter.h"
#include "app/core/TitleController.h"
#include "app/scenes/SceneKit.h"
#include "app/scenes/TitlePanels.h"
#include "app/scenes/art/ArtPanels.h"
#include "app/scenes/art/DeferredPictures.h"
#include "app/scenes/art/GlowthArt.h"
#include "app/ui/ClippedImage.h"
#include "app/ui/GlowthAnimation.h"
#include "app/ui/UguiCanvasGlowth.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Tamsel::Quillo14::scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr int kReviewDialogOrder = 25;  // above the announcement, below the adult check
constexpr float kWindow = 760;          // the window's side, canvas units
constexpr float kWindowInset = 20;      // the clip's edge lies inside the frame's rim
constexpr float kBeforeSide = 440;      // the figure as it was, shown at 1.5 ×
constexpr float kAfterSide = 660;       // the grown figure, at 1 ×
// The figures stand on the window's grass and swell upwards from their feet.
constexpr float kFeetY = -250;
const Vec2 kFeetPivot{0.5f, 1.f - 462.f / 480.f};
const Color kGlowthInk = art::hex(0x5A3E36);

void veil(GameObject* parent) {
    auto* v = image(parent, "Veil", nullptr, {0, 0}, {0, 0});
    stretch(v->rectTransform());
    v->setColor(Color{0.16f, 0.1f, 0.25f, 0.55f});
    v->setRaycastTarget(true);  // nothing below is touched while it shows
}

// A picture inside the window, clipped by it, with a canvas group of its own when asked.
GameObject* windowPicture(GameObject* parent, const std::string& name, art::SpritePtr sprite,
                          Vec2 size, engine::ui::RectTransform& window, bool group,
                          Vec2 pos = {0, 0}, Vec2 pivot = {0.5f, 0.5f}) {
    auto* obj = parent->createChild(name);
    auto& rt = engine::ui::RectTransform::of(*obj);
    rt.setPivot(pivot);
    rt.setAnchoredPosition(pos);
    rt.setSizeDelta(size);
    if (sprite) {
        auto* img = obj->addComponent<ClippedImage>();
        img->setSprite(std::move(sprite));
        img->setRaycastTarget(false);
        img->clip = &window;
        img->inset = kWindowInset;
    }
    if (group) obj->addComponent<engine::ui::CanvasGroup>();
    return obj;
}

// A group that only holds pictures (no drawing of its own).
GameObject* holder(GameObject* parent, const std::string& name, Vec2 size, bool group, Vec2 pos,
                   Vec2 pivot) {
    auto* obj = parent->createChild(name);
    auto& rt = engine::ui::RectTransform::of(*obj);
    rt.setPivot(pivot);
    rt.setAnchoredPosition(pos);
    rt.setSizeDelta(size);
    if (group) obj->addComponent<engine::ui::CanvasGroup>();
    return obj;
}

GlowthAnimation* buildAnimation(GameObject* layerObj, int level, bool ja) {
    auto* obj = layerObj->createChild("GlowthAnimation" + std::to_string(level));
    stretch(engine::ui::RectTransform::of(*obj));
    image(obj, "Banner", art::GlowthBanner(ja), {0, 560}, {900, 200});

    auto* maskObj = obj->createChild("Mask");
    auto& mask = engine::ui::RectTransform::of(*maskObj);
    mask.setSizeDelta({kWindow, kWindow});
    auto* innerObj = maskObj->createChild("Inner");
    auto& inner = engine::ui::RectTransform::of(*innerObj);
    inner.setSizeDelta({kWindow, kWindow});
    windowPicture(innerObj, "Sky", art::GlowthWindowSky(), {kWindow, kWindow}, mask, false);
    windowPicture(innerObj, "Before", art::GlowthFigure(level - 1), {kBeforeSide, kBeforeSide},
                  mask, true, {0, kFeetY}, kFeetPivot);
    auto* after =
        holder(innerObj, "After", {kAfterSide, kAfterSide}, true, {0, kFeetY}, kFeetPivot);
    const Vec2 side{kAfterSide, kAfterSide};
    // The grown figure swells from its feet too.
    const Vec2 feet{0, kAfterSide * (kFeetPivot.y - 0.5f)};
    if (level == 5) {
        // The wings rise behind the grown figure a little later.
        windowPicture(after, "d2", art::GlowthWings(level), side, mask, true, feet, kFeetPivot);
        windowPicture(after, "d", art::GlowthFigure(level, false), side, mask, false, feet,
                      kFeetPivot);
    } else {
        windowPicture(after, "d", art::GlowthFigure(level), side, mask, false, feet, kFeetPivot);
    }
    windowPicture(after, "c", art::GlowthBurst(), {kAfterSide + 80, kAfterSide + 80}, mask, false);
    if (level == 7) {
        windowPicture(after, "e", art::GlowthRing(false), {700, 700}, mask, true);
        windowPicture(after, "e2", art::GlowthRing(true), {700, 700}, mask, true);
    }
    // The grown figure starts a little small and swells to full size at the swap.
    after->find("d")->transform().setLocalScale({0.9f, 0.9f, 0.9f});
    image(maskObj, "Frame", art::GlowthWindowFrame(), {0, 0}, {kWindow, kWindow});

    auto* anim = obj->addComponent<GlowthAnimation>();
    anim->mask = &mask;
    anim->inner = &inner;
    obj->setActive(false);
    return anim;
}

}  // namespace

std::vector<engine::Ref<GameObject>> BuildGameSelectGlowthes(GameObject* select) {
    // At the foot of the screen between the bottom row of games, standing on the hills; the
    // pictures share one ground line, so each stage stands taller than the last.
    auto* group = select->createChild("Glowth");
    auto& rt = engine::ui::RectTransform::of(*group);
    rt.setAnchors({0.5f, 0}, {0.5f, 0});
    rt.setAnchoredPosition({0, 186});
    rt.setSizeDelta({360, 360});
    std::vector<engine::Ref<GameObject>> out;
    for (int stage = 0; stage <= 7; ++stage) {
        // One stage shows at a time: only its picture is painted, when the screen shows.
        art::DeferredPictures deferred;
        auto* img = image(group, "Glowth" + std::to_string(stage), art::GlowthFigure(stage), {0, 0},
                          {360, 360});
        picturesWhileShown(img->gameObject(), deferred,
                           select->getComponent<engine::ui::CanvasGroup>());
        img->gameObject().setActive(stage == 0);
        out.emplace_back(&img->gameObject());
    }
    return out;
}

void GlowthStagePictures(int level, bool ja, std::vector<std::function<art::SpritePtr()>>& textless,
                         std::vector<std::function<art::SpritePtr()>>& withText) {
    withText.emplace_back([ja] { return art::GlowthBanner(ja); });
    textless.emplace_back(art::GlowthWindowSky);
    textless.emplace_back([level] { return art::GlowthFigure(level - 1); });
    if (level == 5) {
        textless.emplace_back([level] { return art::GlowthWings(level); });
        textless.emplace_back([level] { return art::GlowthFigure(level, false); });
    } else {
        textless.emplace_back([level] { return art::GlowthFigure(level); });
    }
    textless.emplace_back(art::GlowthBurst);
    if (level == 7) {
        textless.emplace_back([] { return art::GlowthRing(false); });
        textless.emplace_back([] { return art::GlowthRing(true); });
    }
    textless.emplace_back(art::GlowthWindowFrame);
}

UguiCanvasGlowth* BuildGlowthCanvas(GameObject* canvas, bool ja) {
    auto* layerObj = layer(canvas, "CanvasGlowth");
    veil(layerObj);
    auto* glowth = layerObj->addComponent<UguiCanvasGlowth>();
    glowth->hideOnAwake = true;
    auto* group = layerObj->getComponent<engine::ui::CanvasGroup>();
    for (int level = 1; level <= 7; ++level) {
        // One stage's scene plays at a time: only its pictures are painted, when it shows, and
        // let go when the layer closes.
        art::DeferredPictures deferred;
        auto* animation = buildAnimation(layerObj, level, ja);
        picturesWhileShown(animation->gameObject(), deferred, group);
        glowth->GlowthAnimations.emplace_back(animation);
    }
    return glowth;
}

namespace {
constexpr unsigned kReviewGreen = 0x2EB872, kReviewBlue = 0x3A86FF;
constexpr int kReviewPillWidth = 400, kReviewPillHeight = 170;
}  // namespace

void ReviewDialogPictures(std::vector<std::function<art::SpritePtr()>>& textless) {
    textless.emplace_back([] { return art::PanelFrame(940, 1240, kReviewGreen); });
    textless.emplace_back([] { return art::PanelRibbon(680, kReviewGreen); });
    textless.emplace_back([] { return art::GlowthFigure(4); });
    for (unsigned color : {kReviewGreen, kReviewBlue})
        textless.emplace_back(
            [color] { return art::PillButton(kReviewPillWidth, kReviewPillHeight, color); });
}

GameObject* BuildReviewDialog(engine::Scene& scene, engine::Ref<TitleController> controller,
                              bool ja) {
    auto* root = scene.createRoot("CanvasReviewDialog");
    rootCanvas(root, nullptr, kReviewDialogOrder);
    auto* body = root->createChild("Dialog");
    stretch(engine::ui::RectTransform::of(*body));
    veil(body);
    const Vec2 size{940, 1240};
    auto* f = image(body, "Frame", art::PanelFrame(940, 1240, kReviewGreen), {0, 0}, size);
    f->setRaycastTarget(true);
    auto* frameObj = &f->gameObject();
    image(frameObj, "Ribbon", art::PanelRibbon(680, kReviewGreen), {0, 490}, {680, 150});
    label(frameObj, "Heading", ja ? "おうちの かたへ" : "For grown-ups",
          {0, 490 + art::kRibbonBandRise}, {680, 110}, 64, Color::white());
    image(frameObj, "Figure", art::GlowthFigure(4), {0, 230}, {380, 380});
    label(frameObj, "Message",
          ja ? "クイッロを たのしんで\nいただけて いますか？\nよろしければ ストアで\nひょうかを "
               "おねがいします。"
             : "Is your child enjoying Quillo?\nA rating in the store\nhelps us make more "
               "games.",
          {0, -110}, {840, 360}, 50, kGlowthInk);
    auto pill = [&](const std::string& name, const std::string& text, float x, unsigned color,
                    std::function<void()> onClick) {
        auto* b =
            button(frameObj, name, art::PillButton(kReviewPillWidth, kReviewPillHeight, color),
                   {x, -420}, {kReviewPillWidth, kReviewPillHeight}, std::move(onClick));
        label(b, "Text", text, {0, 8}, {330, 130}, 50, Color::white());
    };
    pill("ButtonYes", ja ? "ひょうかする" : "Rate it", -215, kReviewGreen, [controller] {
        if (controller) controller->actionReviewRequestYes();
    });
    pill("ButtonLater", ja ? "あとで" : "Later", 215, kReviewBlue, [controller] {
        if (controller) controller->actionReviewRequestLater();
    });
    root->setActive(false);
    return root;
}

}  // namespace Tamsel::Quillo14::scenes
