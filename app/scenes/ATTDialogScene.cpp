#include "app/scenes/ATTDialogScene.h"

#include <functional>
#include <string>

#include "app/art/Painter.h"
#include "app/core/GameManager.h"
#include "app/scenes/SceneKit.h"
#include "app/scenes/art/ArtLibrary.h"
#include "app/services/att/ATTDialog.h"
#include "app/services/att/UguiImageAdjuster.h"
#include "app/services/att/UguiTextAdjuster.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tamsel::Quillo14::scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace att = Tamsel::Helper::ATTDialog;

// Over the title's screens and panels, below the main scene's curtain.
constexpr int kSortingOrder = 60;
const Color kAttInk = art::hex(0x4A3A34);

art::SpritePtr CardArt() {
    return art::cached("att-card", 920, 1240, [](art::Painter& p) {
        p.bubble(art::roundRect(14, 14, 892, 1200, 70), art::hex(0xFFF8EC), 12, 8,
                 art::hex(0xF2B84B));
    });
}

art::SpritePtr ButtonArt() {
    return art::cached("att-button", 620, 190, [](art::Painter& p) {
        p.bubble(art::roundRect(10, 10, 600, 160, 80), art::hex(0x3FB6E8), 12, 6);
    });
}

// Frame 2: a family under a heart.
art::SpritePtr FamilyArt() {
    return art::cached("att-fig-family", 360, 300, [](art::Painter& p) {
        p.fill(art::heart(180, 110, 150), art::hex(0xFF8FA3));
        p.fill(art::circle(110, 210, 38), art::hex(0xFFD7B0));
        p.fill(art::roundRect(70, 245, 80, 55, 30), art::hex(0x6BC4FF));
        p.fill(art::circle(250, 220, 30), art::hex(0xFFD7B0));
        p.fill(art::roundRect(218, 250, 64, 50, 26), art::hex(0xFFC94D));
    });
}

// Frame 3: a star with a thank-you, in the dialog's language.
art::SpritePtr ThanksArt(bool ja) {
    return art::cached(
        ja ? "att-fig-thanks-ja" : "att-fig-thanks-en", 360, 300, [ja](art::Painter& p) {
            p.fill(art::star(180, 130, 125, 60, 5), art::hex(0xFFCF3F));
            p.text(ja ? "ありがとう" : "Thank you", ja ? 52 : 56, 180, 268, art::hex(0xE0603C), 6);
        });
}

// The dialog stays hidden nearly always (and for good on Android): its pictures are drawn when
// it first opens, not with every title visit.
class PictureOnOpen : public engine::Component {
public:
    std::function<art::SpritePtr()> japanese, english;

    void onEnable() override {
        auto* img = gameObject().getComponent<engine::ui::Image>();
        if (!img || img->sprite()) return;
        if (japanese) img->setSprite(japanese());
        auto* adj = gameObject().getComponent<att::UguiImageAdjuster>();
        if (adj && !adj->isJA && english && !adj->spriteForEnglish)
            adj->spriteForEnglish = english();
    }
};

engine::ui::Image* LazyImage(GameObject* parent, const char* name,
                             std::function<art::SpritePtr()> make, Vec2 pos, Vec2 size) {
    auto* img = image(parent, name, nullptr, pos, size);
    img->gameObject().addComponent<PictureOnOpen>()->japanese = std::move(make);
    return img;
}

GameObject* AttPlace(GameObject* obj, Vec2 pos, Vec2 size) {
    auto& rt = engine::ui::RectTransform::of(*obj);
    rt.setAnchoredPosition(pos);
    rt.setSizeDelta(size);
    return obj;
}

void Label(GameObject* parent, const char* name, Vec2 pos, Vec2 size, int fontSize,
           const char* japanese, const char* english, Color color = kAttInk) {
    GameObject* obj = AttPlace(parent->createChild(name), pos, size);
    auto* text = obj->addComponent<engine::ui::Text>();
    text->setFont(art::Painter::fontPath());
    text->setText(japanese);
    text->setFontSize(fontSize);
    text->setColor(color);
    text->setAlignment(engine::ui::TextAnchor::MiddleCenter);
    text->setVerticalOverflow(engine::ui::VerticalWrapMode::Truncate);
    text->setRaycastTarget(false);
    obj->addComponent<att::UguiTextAdjuster>()->englishText = english;
}

struct FrameText {
    const char *titleJa, *titleEn, *captionJa, *captionEn, *buttonJa, *buttonEn;
};

GameObject* Frame(GameObject* dialog, const char* name, bool upper, const FrameText& t,
                  engine::Ref<att::ATTDialog> owner) {
    GameObject* frame = dialog->createChild(name);
    stretch(engine::ui::RectTransform::of(*frame));
    frame->addComponent<engine::ui::CanvasGroup>();
    LazyImage(frame, "Card", CardArt, {0, 0}, {920, 1240});
    GameObject* titleParent = frame;
    Vec2 titlePos{0, 480};
    if (upper) {
        titleParent = AttPlace(frame->createChild("Upper"), {0, 300}, {860, 560});
        titlePos = {0, 200};
    }
    Label(titleParent, "Title", titlePos, {820, 130}, 60, t.titleJa, t.titleEn);
    Label(frame, "Caption", {0, upper ? -120.f : 60.f}, {780, upper ? 300.f : 600.f}, 44,
          t.captionJa, t.captionEn);
    GameObject* button = scenes::button(frame, "Button", nullptr, {0, -470}, {620, 190}, [owner] {
        if (owner) owner->ActionButton();
    });
    button->addComponent<PictureOnOpen>()->japanese = ButtonArt;
    Label(button, "Text", {0, 6}, {560, 130}, 56, t.buttonJa, t.buttonEn, Color::white());
    return frame;
}

void Fig(GameObject* frame, std::function<art::SpritePtr()> ja,
         std::function<art::SpritePtr()> en) {
    GameObject* upper = frame->find("Upper");
    auto* img = LazyImage(upper, "Fig", std::move(ja), {0, -60}, {360, 300});
    img->setPreserveAspect(true);
    img->gameObject().getComponent<PictureOnOpen>()->english = std::move(en);
    img->gameObject().addComponent<att::UguiImageAdjuster>()->dontChangeSize = true;
}

}  // namespace

void BuildATTDialog(engine::Scene& scene) {
    GameObject* root = scene.createRoot("CanvasATTDialog");
    auto* gm = GameManager::Instance();
    rootCanvas(root, gm ? gm->uiCamera.get() : nullptr, kSortingOrder);
    auto* dialog = root->addComponent<att::ATTDialog>();
    engine::Ref<att::ATTDialog> owner(dialog);

    GameObject* shown = root->createChild("ATTDialog");
    shown->setActive(false);  // its parts wake when it first opens
    stretch(engine::ui::RectTransform::of(*shown));
    // The dim backdrop takes every touch while the dialog is up.
    auto* dim = shown->addComponent<engine::ui::Image>();
    dim->setColor(Color{0.1f, 0.08f, 0.2f, 0.6f});

    Frame(shown, "Frame", false,
          {"おうちの かたへ", "For parents",
           "このアプリは こうこくの おかげで むりょうで あそべます。"
           "つぎの がめんで きょかして いただくと、ごかぞくに あった こうこくが "
           "とどきます。",
           "This app is free thanks to ads. If you allow tracking on the next screen, the ads "
           "you see will suit your family better.",
           "つぎへ", "Continue"},
          owner);
    GameObject* frame2 =
        Frame(shown, "Frame2", true,
              {"こうこくに ついて", "About the ads",
               "きょかして いただくと、あわない こうこくが へります。せっていは いつでも "
               "かえられます。",
               "If you allow it, you will see fewer ads that do not fit. You can change this in "
               "Settings at any time.",
               "つぎへ", "Continue"},
              owner);
    Fig(frame2, FamilyArt, nullptr);
    GameObject* frame3 =
        Frame(shown, "Frame3", true,
              {"ごきょうりょく ください", "A small request",
               "むりょうで あそびつづけられるように、つぎの がめんで きょかを おねがいします。",
               "To keep this app free for your child, please allow tracking on the next screen.",
               "つぎへ", "Continue"},
              owner);
    Fig(
        frame3, [] { return ThanksArt(true); }, [] { return ThanksArt(false); });
}

}  // namespace Tamsel::Quillo14::scenes
