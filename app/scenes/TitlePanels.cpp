#include "app/scenes/TitlePanels.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/art/Painter.h"
#include "app/core/BuildConfig.h"
#include "app/core/GameManager.h"
#include "app/core/TitleController.h"
#include "app/scenes/SceneKit.h"
#include "app/scenes/art/ArtPanels.h"
#include "app/services/social/LineController.h"
#include "app/ui/ButtonAnimation.h"
#include "app/ui/CommonDialog.h"
#include "app/ui/ParentalGate.h"
#include "app/ui/UguiBtnToggle.h"
#include "app/ui/UguiCanvasHighlight.h"
#include "app/ui/UguiCanvasSettings.h"
#include "app/ui/UguiFitDesignScale.h"
#include "app/ui/UguiFitRectTransform.h"
#include "engine/core/Scene.h"
#include "engine/render/Font.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EmptyGraphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tamsel::Quillo14::scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Above the title canvas: the social-links panel, the announcement, then the adult check over
// everything of the title scene (the main scene's curtain stays above all of them).
constexpr int kLineOrder = 10;
// The review dialog in TitleGlowth.cpp has order 25, between this and the parental gate, so keep
// the gap when changing either number.
constexpr int kCommonDialogOrder = 20;
constexpr int kParentalGateOrder = 30;

const Color kPanelsInk = art::hex(0x5A3E36);
const Color kPanelsWhite = Color::white();
constexpr unsigned kCloseColor = 0xFF6B6B;

// A full-screen panelsVeil that dims what is below and takes every touch that misses the panel.
void panelsVeil(GameObject* parent) {
    auto* v = image(parent, "Veil", nullptr, {0, 0}, {0, 0});
    stretch(v->rectTransform());
    v->setColor(Color{0.16f, 0.1f, 0.25f, 0.55f});
    v->setRaycastTarget(true);
}

// The panels' fit area: the part of the screen clear of the banner band and the notch, the
// design shrunk evenly where it is shorter, so a tall frame stays above the band. (The panelsVeil
// beside it dims the whole screen.)
GameObject* fitArea(GameObject* parent) {
    auto* obj = parent->createChild("FitArea");
    stretch(engine::ui::RectTransform::of(*obj));
    obj->addComponent<UguiFitRectTransform>();
    obj->addComponent<UguiFitDesignScale>();
    return obj;
}

// A panel's frame with its own canvas group (the panels fade and slide it).
GameObject* frame(GameObject* parent, Vec2 size, unsigned accent, float y = 0) {
    auto* img = image(parent, "Frame",
                      art::PanelFrame(static_cast<int>(size.x), static_cast<int>(size.y), accent),
                      {0, y}, size);
    img->setRaycastTarget(true);  // taps on the card itself do nothing
    img->gameObject().addComponent<engine::ui::CanvasGroup>();
    return &img->gameObject();
}

void heading(GameObject* frameObj, const std::string& text, const std::string& english,
             Vec2 frameSize, unsigned color) {
    // Clear of the close button in the frame's corner.
    const int w = static_cast<int>(frameSize.x) - 340;
    const float ribbonY = frameSize.y / 2 - 130;
    image(frameObj, "Ribbon", art::PanelRibbon(w, color), {0, ribbonY},
          {static_cast<float>(w), 150});
    // The letters on the middle of the band, so their tails (g, p) stay on the ribbon.
    withEnglish(label(frameObj, "Heading", text, {0, ribbonY + art::kRibbonBandRise},
                      {static_cast<float>(w), 110}, 64, kPanelsWhite),
                english);
}

// Sits in the upper right corner, measured from the frame's centre. On a 900 × 1000 frame the
// centre is (360, 420), so the button ends 5 units inside the right edge and rises 5 above the top
// one.
GameObject* closeButton(GameObject* frameObj, Vec2 frameSize, std::function<void()> onClick) {
    return button(frameObj, "ButtonClose", art::RoundButton("close", kCloseColor),
                  {frameSize.x / 2 - 90, frameSize.y / 2 - 80}, {170, 170}, std::move(onClick));
}

// A pill with a text on it.
GameObject* textButton(GameObject* parent, const std::string& name, const std::string& text,
                       const std::string& english, Vec2 pos, Vec2 size, unsigned color,
                       std::function<void()> onClick, int fontSize = 52) {
    auto* b = button(parent, name,
                     art::PillButton(static_cast<int>(size.x), static_cast<int>(size.y), color),
                     pos, size, std::move(onClick));
    withEnglish(label(b, "Text", text, {0, 8}, {size.x - 70, size.y - 40}, fontSize, kPanelsWhite),
                english);
    return b;
}

UguiBtnToggle* toggle(GameObject* parent, const std::string& name, Vec2 pos) {
    auto* obj = parent->createChild(name);
    auto& rt = engine::ui::RectTransform::of(*obj);
    rt.setAnchoredPosition(pos);
    rt.setSizeDelta({260, 160});  // the whole switch and a margin take the press
    // The pictures below ignore touches, so this graphic, which draws nothing, gives the switch an
    // area to press.
    obj->addComponent<engine::ui::EmptyGraphic>();
    image(obj, "Track", art::ToggleTrack(false), {0, 0}, {200, 110});
    // The lit track lies exactly over the unlit one and has a canvas group of its own, so it can
    // be faded without touching the track below or the handle.
    auto* on = image(obj, "ToggleOn", art::ToggleTrack(true), {0, 0}, {200, 110});
    on->gameObject().addComponent<engine::ui::CanvasGroup>();
    // The handle is built in its "on" place, matching the lit track.
    image(obj, "Handle", art::ToggleKnob(), {UguiBtnToggle::kOnX, 2}, {100, 100});
    return obj->addComponent<UguiBtnToggle>();
}

// The width of the tag under a button: the longer of its two words.
float tagWidth(const std::string& text, const std::string& english) {
    const float words =
        std::max(art::Painter::measure(text, 42).x, art::Painter::measure(english, 42).x);
    return std::max(words + 50, 120.f);
}

// A button's word below it, on a tag sized to the longer of its two words.
void tagLabel(GameObject* button, const std::string& text, const std::string& english, float y) {
    const float w = tagWidth(text, english);
    image(button, "Tag", art::LabelTag(static_cast<int>(w), 68), {0, y}, {w, 68});
    withEnglish(label(button, "Text", text, {0, y}, {w, 84}, 42, kPanelsInk), english);
}

// The faces the lettering is drawn with, one line each: the painter's (every label and button)
// and the bold one of the reward's lettering. Both fall back to a VL face where M+ is missing,
// so the credit follows the files actually opened.
std::string fontCredits() {
    struct Face {
        const char* file;
        const char* credit;
    };
    static constexpr std::array<Face, 3> kFaces{{
        {"Mplus1-Bold.otf", "M+ 1 Bold (M+ FONTS Project, SIL Open Font License 1.1)"},
        {"VL-PGothic-Regular.ttf",
         "VL PGothic (VL Gothic / M+ FONTS / Sazanami licences, BSD-style)"},
        {"VL-Gothic-Regular.ttf",
         "VL Gothic (VL Gothic / M+ FONTS / Sazanami licences, BSD-style)"},
    }};
    std::vector<std::string> lines;
    for (const std::string& path : {art::Painter::fontPath(), engine::Font::boldPath()}) {
        const std::string file = std::filesystem::path(path).filename().string();
        std::string line = file;
        for (const Face& f : kFaces)
            if (file == f.file) line = f.credit;
        if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
    }
    std::string out;
    for (const std::string& line : lines) out += (out.empty() ? "" : "\n") + line;
    return out;
}

// A folder path broken after its slashes into lines of at most `width` characters (the
// panel's text wraps only at spaces); of a longer path the last `lines` lines, after "…".
std::string brokenPath(const std::string& path, std::size_t width, std::size_t lines) {
    std::vector<std::string> out{""};
    for (std::size_t i = 0; i < path.size();) {
        const std::size_t end = std::min(path.find('/', i + 1), path.size());
        const std::string part = path.substr(i, end - i);
        if (!out.back().empty() && out.back().size() + part.size() > width) out.emplace_back();
        out.back() += part;
        i = end;
    }
    if (out.size() > lines) {
        out.erase(out.begin(), out.end() - static_cast<std::ptrdiff_t>(lines));
        out.front() = "…" + out.front();
    }
    std::string text;
    for (const auto& l : out) text += (text.empty() ? "" : "\n") + l;
    return text;
}

std::string credits(bool ja) {
    const std::string libs =
        "SDL · Box2D · Bullet Physics · libpng · zlib · libcurl · SQLite · nlohmann/json · "
        "fmt · CLI11";
    const std::string font = fontCredits();
    // For the grown-ups: where the album's pictures can be copied from.
    const std::string album = brokenPath(GameManager::GetDicPath(), 30, 3);
    if (ja)
        return "クイッロ14\n\nえ・おと・プログラム: Quillo14 チーム\n\nつかった ライブラリ:\n" +
               libs + "\n\nフォント:\n" + font + "\n\nアルバムの しゃしん:\n" + album;
    return "Quillo14\n\nPictures, sounds and program: the Quillo14 team\n\nMade with:\n" + libs +
           "\n\nFont:\n" + font + "\n\nAlbum pictures:\n" + album;
}

}  // namespace

// Sets just the words it is given; a second language is added by wrapping the result in
// withEnglish(). The builders in TitleGlowth.cpp use it too, with the language already chosen.
engine::ui::Text* label(GameObject* parent, const std::string& name, const std::string& text,
                        Vec2 pos, Vec2 size, int fontSize, Color color) {
    auto* obj = parent->createChild(name);
    auto& rt = engine::ui::RectTransform::of(*obj);
    rt.setAnchoredPosition(pos);
    rt.setSizeDelta(size);
    auto* t = obj->addComponent<engine::ui::Text>();
    t->setFont(art::Painter::fontPath());
    t->setText(text);
    t->setFontSize(fontSize);
    t->setColor(color);
    t->setAlignment(engine::ui::TextAnchor::MiddleCenter);
    // Most labels lie on a button or a card, and the touch has to reach what is under them.
    t->setRaycastTarget(false);
    return t;
}

// ---------------------------------------------------------------- title screen buttons

namespace {

// The title screen's round buttons: what each shows and its word.
struct TitleButtonLook {
    const char* symbol;
    unsigned color;
    const char* ja;
    const char* en;
};
constexpr std::array<TitleButtonLook, 4> kTitleButtons{{
    {"album", 0xFF6FA8, "アルバム", "Album"},
    {"gear", 0x8E7CFF, "せってい", "Settings"},
    {"share", 0x2EB872, "シェア", "Share"},
    {"apps", 0x3A86FF, "ほかの アプリ", "More apps"},
}};

}  // namespace

GameObject* BuildTitleButtons(GameObject* titleLayer, engine::Ref<TitleController> ref) {
    // The upper corners of the design, above the logo: the album (the child's) and the
    // settings. Placed on the design like the logo, not on the fitted area's corners, which the
    // design's shrink on a short screen would bring down onto the logo.
    const TitleButtonLook& albumLook = kTitleButtons[0];
    auto* album =
        button(titleLayer, "ButtonHighlight", art::RoundButton(albumLook.symbol, albumLook.color),
               {-410, 800}, {190, 190}, [ref] {
                   if (ref) ref->ActionHighlight();
               });
    tagLabel(album, albumLook.ja, albumLook.en, -125);
    const TitleButtonLook& gearLook = kTitleButtons[1];
    auto* gear =
        button(titleLayer, "ButtonSettings", art::RoundButton(gearLook.symbol, gearLook.color),
               {410, 800}, {190, 190}, [ref] {
                   if (ref) ref->ActionSettings();
               });
    tagLabel(gear, gearLook.ja, gearLook.en, -125);
    // The ways out of the app, for grown-ups, on the grass below the start button.
    struct Item {
        const char* name;
        const TitleButtonLook& look;
        void (TitleController::*action)();
        float x;
    };
    const std::array<Item, 2> items{{
        {"ButtonLine", kTitleButtons[2], &TitleController::ActionLine, -170},
        {"ButtonMoreApps", kTitleButtons[3], &TitleController::ActionMoreApps, 170},
    }};
    for (const Item& it : items) {
        auto action = it.action;
        auto* b = button(titleLayer, it.name, art::RoundButton(it.look.symbol, it.look.color),
                         {it.x, -660}, {190, 190}, [ref, action] {
                             if (ref) (ref.get()->*action)();
                         });
        tagLabel(b, it.look.ja, it.look.en, -128);
    }
    return album;
}

void TitleButtonPictures(std::vector<std::function<art::SpritePtr()>>& textless,
                         std::vector<std::function<art::SpritePtr()>>& measured) {
    for (const TitleButtonLook& look : kTitleButtons) {
        textless.emplace_back([look] { return art::RoundButton(look.symbol, look.color); });
        measured.emplace_back(
            [look] { return art::LabelTag(static_cast<int>(tagWidth(look.ja, look.en)), 68); });
    }
}

// ---------------------------------------------------------------- settings

UguiCanvasSettings* BuildSettingsPanel(GameObject* canvas) {
    auto* layerObj = layer(canvas, "CanvasSettings");
    panelsVeil(layerObj);
    const Vec2 size{900, 1000};
    const Vec2 creditSize{940, 1360};

    auto* settingsPage = layerObj->createChild("Settings");
    stretch(engine::ui::RectTransform::of(*settingsPage));
    settingsPage->addComponent<engine::ui::CanvasGroup>();
    auto* sf = frame(fitArea(settingsPage), size, 0x8E7CFF);
    heading(sf, "せってい", "Settings", size, 0x8E7CFF);

    auto* creditPage = layerObj->createChild("Credit");
    stretch(engine::ui::RectTransform::of(*creditPage));
    creditPage->addComponent<engine::ui::CanvasGroup>();
    auto* cf = frame(fitArea(creditPage), creditSize, 0x2EC4B6);
    heading(cf, "クレジット", "Credits", creditSize, 0x2EC4B6);
    auto* creditText = withEnglish(
        label(cf, "Text", credits(true), {0, -100}, {780, 1100}, 40, kPanelsInk), credits(false));
    creditText->setVerticalOverflow(engine::ui::VerticalWrapMode::Truncate);

    auto* settings = layerObj->addComponent<UguiCanvasSettings>();
    settings->hideOnAwake = true;
    engine::Ref<UguiCanvasSettings> ref(settings);

    // Music and effects rows: a symbol, a word, the switch.
    struct Row {
        const char* name;
        const char* symbol;
        unsigned color;
        const char* ja;
        const char* en;
        float y;
    };
    const std::array<Row, 2> rows{{{"Music", "note", 0xFF8C2B, "おんがく", "Music", 170},
                                   {"Se", "speaker", 0x3A86FF, "こうかおん", "Sounds", -60}}};
    for (const Row& r : rows) {
        image(sf, std::string("Icon") + r.name, art::RoundButton(r.symbol, r.color), {-300, r.y},
              {150, 150});
        auto* word = withEnglish(
            label(sf, std::string("Label") + r.name, r.ja, {-60, r.y}, {300, 100}, 60, kPanelsInk),
            r.en);
        word->setAlignment(engine::ui::TextAnchor::MiddleLeft);
        auto* sw = toggle(sf, std::string("Toggle") + r.name, {250, r.y});
        const bool music = std::string(r.name) == "Music";
        sw->onChange.add([ref, music](bool v) {
            if (!ref) return;
            if (music)
                ref->OnChangeToggleMusicButton(v);
            else
                ref->OnChangeToggleSEButton(v);
        });
        (music ? settings->toggleMusic : settings->toggleSe) = sw;
    }
    textButton(sf, "ButtonCredit", "クレジット", "Credits", {0, -300}, {520, 170}, 0x2EC4B6, [ref] {
        if (ref) ref->ActionCreditOpen();
    });
    auto close = [ref] {
        if (ref) ref->ActionClose();
    };
    closeButton(sf, size, close);
    closeButton(cf, creditSize, close);
    return settings;
}

// ---------------------------------------------------------------- album

UguiCanvasHighlight* BuildHighlightPanel(GameObject* canvas) {
    auto* layerObj = layer(canvas, "CanvasHighlight");
    panelsVeil(layerObj);
    const Vec2 size{1000, 1640};
    auto* f = frame(fitArea(layerObj), size, 0xFF6FA8);
    heading(f, "きょうの アルバム", "Today's album", size, 0xFF6FA8);
    image(f, "Mat", art::PhotoMat(), {0, -10}, {660, 1140});
    auto* pic = f->createChild("Picture");
    auto& prt = engine::ui::RectTransform::of(*pic);
    prt.setAnchoredPosition({0, -10});
    prt.setSizeDelta({594, 1056});
    auto* raw = pic->addComponent<engine::ui::RawImage>();
    raw->setRaycastTarget(false);
    pic->addComponent<engine::ui::CanvasGroup>()->setAlpha(0);
    auto* date = label(f, "Date", "", {0, -655}, {700, 90}, 52, kPanelsInk);

    auto* highlight = layerObj->addComponent<UguiCanvasHighlight>();
    highlight->hideOnAwake = true;
    highlight->rawImage = raw;
    highlight->dateText = date;
    engine::Ref<UguiCanvasHighlight> ref(highlight);
    highlight->leftButton =
        button(f, "ButtonLeft", art::RoundButton("left", 0xFF9F1C), {-400, -10}, {170, 170}, [ref] {
            if (ref) ref->ActionPrev();
        });
    highlight->rightButton = button(f, "ButtonRight", art::RoundButton("right", 0xFF9F1C),
                                    {400, -10}, {170, 170}, [ref] {
                                        if (ref) ref->ActionNext();
                                    });
    closeButton(f, size, [ref] {
        if (ref) ref->ActionClose();
    });
    return highlight;
}

// ---------------------------------------------------------------- social links

Helper::Line::LineController* BuildLinePanel(engine::Scene& scene,
                                             engine::Ref<TitleController> title) {
    auto* root = scene.createRoot("CanvasLine");
    rootCanvas(root, nullptr, kLineOrder);
    panelsVeil(root);
    const Vec2 size{940, 1420};
    auto* f = frame(root, size, 0x2EB872);
    heading(f, "シェア・フォロー", "Share & follow", size, 0x2EB872);
    auto* line = root->addComponent<Helper::Line::LineController>();
    engine::Ref<Helper::Line::LineController> ref(line);
    struct Entry {
        const char* name;
        const char* symbol;
        unsigned color;
        const char* ja;
        const char* en;
        void (Helper::Line::LineController::*action)();
    };
    using LC = Helper::Line::LineController;
    const std::array<Entry, 6> entries{{
        {"ButtonLineSend", "send", 0x06C755, "LINEで おくる", "Send on LINE", &LC::ActionLineSend},
        {"ButtonCopySentence", "copy", 0xFF9F1C, "ぶんを コピー", "Copy the message",
         &LC::ActionCopySentence},
        {"ButtonLineAddFriend", "friend", 0x06C755, "LINEで ともだちに", "Add us on LINE",
         &LC::ActionLineAddFriend},
        {"ButtonTwitterFollow", "bird", 0x1D9BF0, "Twitterで フォロー", "Follow on Twitter",
         &LC::ActionTwitterFollow},
        {"ButtonFaceBookFollow", "facebook", 0x1877F2, "Facebookで フォロー", "Follow on Facebook",
         &LC::ActionFaceBookFollow},
        {"ButtonInstagramFollow", "camera", 0xD62976, "Instagramで フォロー", "Follow on Instagram",
         &LC::ActionInstagramFollow},
    }};
    float y = 370;
    for (const Entry& e : entries) {
        auto action = e.action;
        auto* b = textButton(
            f, e.name, e.ja, e.en, {60, y}, {700, 170}, e.color,
            [ref, action] {
                if (ref) (ref.get()->*action)();
            },
            48);
        (void)b;
        image(f, std::string("Icon") + e.name, art::RoundButton(e.symbol, e.color), {-350, y},
              {150, 150});
        y -= 175;
    }
    closeButton(f, size, [title] {
        if (title) title->ActionLineClose();
    });
    root->setActive(false);
    return line;
}

// ---------------------------------------------------------------- announcement

Helper::CommonDialog::CommonDialog* BuildCommonDialog(engine::Scene& scene) {
    auto* root = scene.createRoot("CanvasCommonDialog");
    rootCanvas(root, nullptr, kCommonDialogOrder);
    auto* dialog = root->addComponent<Helper::CommonDialog::CommonDialog>();
    engine::Ref<Helper::CommonDialog::CommonDialog> ref(dialog);
    auto* body = root->createChild("CommonDialog");
    stretch(engine::ui::RectTransform::of(*body));
    panelsVeil(body);
    const Vec2 size{920, 1100};
    auto* f = frame(body, size, 0xFF8C2B);
    auto* caption = label(f, "Caption", "", {0, 120}, {760, 700}, 46, kPanelsInk);
    // Whatever the maker sends stays inside the frame.
    caption->setVerticalOverflow(engine::ui::VerticalWrapMode::Truncate);
    auto b1 = [ref] {
        if (ref) ref->ActionButton1();
    };
    auto b2 = [ref] {
        if (ref) ref->ActionButton2();
    };
    auto* one = f->createChild("1Button");
    textButton(one, "Button", "", "", {0, -380}, {560, 170}, 0xFF8C2B, b1);
    auto* two = f->createChild("2Button");
    textButton(two, "Button1", "", "", {-205, -380}, {390, 170}, 0x2EB872, b1, 46);
    textButton(two, "Button2", "", "", {205, -380}, {390, 170}, 0x3A86FF, b2, 46);
    // The labels come from the document: whatever its length, a label stays on its button.
    for (const char* path : {"1Button/Button/Text", "2Button/Button1/Text", "2Button/Button2/Text"})
        if (auto* label = f->find(path))
            if (auto* text = label->getComponent<engine::ui::Text>())
                text->setVerticalOverflow(engine::ui::VerticalWrapMode::Truncate);
    root->setActive(false);
    return dialog;
}

// ---------------------------------------------------------------- parental gate

ParentalGate* BuildParentalGate(engine::Scene& scene) {
    auto* root = scene.createRoot("CanvasParentalGate");
    rootCanvas(root, nullptr, kParentalGateOrder);
    auto* gateObj = layer(root, "Gate");
    panelsVeil(gateObj);
    const Vec2 size{960, 1060};
    auto* f = frame(gateObj, size, 0x5A3E36);
    heading(f, "おうちの かたへ", "For grown-ups", size, 0x8E6E5A);
    withEnglish(
        label(f, "Hint", "こたえを すうじで いれてください", {0, 255}, {820, 90}, 44, kPanelsInk),
        "Enter the answer to go on");
    auto* question = label(f, "Question", "", {0, 135}, {820, 130}, 96, kPanelsInk);
    auto* answer = label(f, "Answer", "", {0, 15}, {400, 120}, 96, art::hex(0x3A86FF));
    auto* gate = gateObj->addComponent<ParentalGate>();
    gate->hideOnAwake = true;
    gate->required = BuildConfig::current().parentalGate;
    gate->questionText = question;
    gate->answerText = answer;
    engine::Ref<ParentalGate> ref(gate);
    for (int d = 0; d < 10; ++d) {
        const float x = -340.f + static_cast<float>(d % 5) * 170.f;
        const float y = d < 5 ? -150.f : -325.f;
        auto* digit = textButton(
            f, "Digit" + std::to_string(d), std::to_string(d), "", {x, y}, {160, 160}, 0xFFB347,
            [ref, d] {
                if (ref) ref->ActionDigit(d);
            },
            72);
        // A grown-up may type the same digit twice in a row.
        digit->getComponent<Helper::Line::ButtonAnimation>()->pressTwiceSaveTime = 0.15f;
    }
    closeButton(f, size, [ref] {
        if (ref) ref->ActionClose();
    });
    return gate;
}

}  // namespace Tamsel::Quillo14::scenes
