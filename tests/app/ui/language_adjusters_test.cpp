#include <gtest/gtest.h>

#include "app/scenes/SceneKit.h"
#include "app/services/att/UguiImageAdjuster.h"
#include "app/services/att/UguiTextAdjuster.h"
#include "app/ui/UguiImageAdjuster.h"
#include "app/ui/UguiTextAdjuster.h"
#include "app/ui/UguiTouchDetector.h"
#include "engine/core/Log.h"
#include "engine/input/IPointerClickHandler.h"
#include "engine/input/IPointerDownHandler.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/AppWorld.h"

using namespace Tamsel::Quillo14;
namespace att = Tamsel::Helper::ATTDialog;

namespace {

// A sprite over a texture of its own with the given size. The sizes matter where an adjuster
// resizes the image to its picture; elsewhere only the sprite's identity is compared.
std::shared_ptr<engine::Sprite> Picture(int w, int h, const char* name) {
    auto tex = std::make_shared<engine::Texture>(w, h);
    return engine::Sprite::create(tex, 100.f, name);
}

// A canvas on an emulated device of the given language and platform; objects are built with
// their adjusters and then get their first frame.
struct Device {
    std::string language;
    std::string platform;
};

class Adjusters : public ::testing::Test {
protected:
    // Replaces the whole world, so pointers to objects from an earlier device are dead after this
    // call; canvas is set anew here. The language goes in with the AppWorld, while the platform is
    // written into a copy of the current profile, which is then set again.
    void open(const Device& d) {
        app = std::make_unique<AppWorld>("phone-16x9", d.language);
        auto profile = engine::Device::profile();
        profile.platform = d.platform;
        engine::Device::setProfile(profile);
        auto* cam = app->world->createObject("UI Camera")->addComponent<engine::Camera>();
        cam->setCullingMask(0);
        canvas = app->world->createObject("Canvas");
        scenes::rootCanvas(canvas, cam, 0);
    }
    // f runs inside the build block, so fields set after addComponent are in place before the
    // creation hooks and the first frame. The frame run here is the one in which the adjusters
    // act, and callers can check the result at once.
    template <class F>
    engine::GameObject* build(F&& f) {
        engine::GameObject* obj = nullptr;
        app->world->build([&] {
            obj = canvas->createChild("Object");
            f(*obj);
        });
        app->step();
        return obj;
    }
    engine::ui::Text* text(engine::GameObject& obj, const char* authored) {
        auto* t = obj.addComponent<engine::ui::Text>();
        t->setText(authored);
        return t;
    }

    std::unique_ptr<AppWorld> app;
    engine::GameObject* canvas = nullptr;
};

TEST_F(Adjusters, ImageFormsByLanguage) {
    const auto ja = Picture(200, 100, "ja");
    const auto en = Picture(300, 120, "en");
    // French stands for any language other than Japanese: it must get the English forms too.
    for (const char* language : {"Japanese", "English", "French"}) {
        SCOPED_TRACE(language);
        open({language, "Android"});
        const bool english = std::string(language) != "Japanese";
        engine::ui::Image *onlyEn = nullptr, *onlyJa = nullptr, *swapped = nullptr, *kept = nullptr;
        // The rect is made larger than either picture, and off the origin, so that a change of
        // size or position cannot go unnoticed.
        auto image = [&](engine::GameObject& o, bool enabled) {
            auto& rt = engine::ui::RectTransform::of(o);
            rt.setSizeDelta({500, 250});
            rt.setAnchoredPosition({40, 60});
            auto* img = o.addComponent<engine::ui::Image>();
            img->setSprite(ja);
            img->setEnabled(enabled);
            return img;
        };
        // Starts disabled, so on an English device the adjuster has to switch the image on, not
        // merely leave it alone.
        build([&](engine::GameObject& o) {
            onlyEn = image(o, false);
            o.addComponent<UguiImageAdjuster>()->showOnlyEn = true;
        });
        // The opposite start: enabled, and switched off outside Japanese.
        build([&](engine::GameObject& o) {
            onlyJa = image(o, true);
            o.addComponent<UguiImageAdjuster>()->showOnlyJa = true;
        });
        build([&](engine::GameObject& o) {
            swapped = image(o, true);
            auto* a = o.addComponent<UguiImageAdjuster>();
            a->spriteForEnglish = en;
            // Added to the authored position: (40, 60) becomes (40 + 10, 60 - 5) = (50, 55). The
            // size becomes that of the English picture, 300 by 120. On a Japanese device both stay
            // as authored.
            a->engOffset = {10, -5};
        });
        build([&](engine::GameObject& o) {
            kept = image(o, true);
            auto* a = o.addComponent<UguiImageAdjuster>();
            a->spriteForEnglish = en;
            // Swaps the sprite but keeps the authored 500 by 250. No offset is set, so the
            // position stays as well.
            a->dontChangeSize = true;
        });
        EXPECT_EQ(onlyEn->enabled(), english);
        EXPECT_EQ(onlyJa->enabled(), !english);
        EXPECT_EQ(swapped->sprite(), english ? en : ja);
        EXPECT_EQ(swapped->rectTransform().sizeDelta(),
                  (english ? engine::Vec2{300, 120} : engine::Vec2{500, 250}));
        EXPECT_EQ(swapped->rectTransform().anchoredPosition(),
                  (english ? engine::Vec2{50, 55} : engine::Vec2{40, 60}));
        EXPECT_EQ(kept->sprite(), english ? en : ja);
        EXPECT_EQ(kept->rectTransform().sizeDelta(), (engine::Vec2{500, 250}));
        EXPECT_EQ(kept->rectTransform().anchoredPosition(), (engine::Vec2{40, 60}));  // (0, 0)
        // Many frames later the position is unchanged. An offset applied in every frame would have
        // moved the image further and further.
        app->advance(0.5);                                                            // once only
        EXPECT_EQ(swapped->rectTransform().anchoredPosition(),
                  (english ? engine::Vec2{50, 55} : engine::Vec2{40, 60}));
    }
}

TEST_F(Adjusters, EnglishDrawingIsMadeOnlyWhereItShows) {
    for (const char* language : {"Japanese", "English"}) {
        open({language, "Android"});
        int drawn = 0;
        const auto en = Picture(300, 120, "en");
        engine::ui::Image* img = nullptr;
        build([&](engine::GameObject& o) {
            img = o.addComponent<engine::ui::Image>();
            auto* a = o.addComponent<UguiImageAdjuster>();
            a->dontChangeSize = true;
            // The English picture comes from a function here, not a ready sprite. Counting its
            // calls shows that the drawing is made once on an English device and not at all on a
            // Japanese one, where the work would be wasted.
            a->drawSpriteForEnglish = [&] {
                ++drawn;
                return en;
            };
        });
        const bool english = std::string(language) == "English";
        EXPECT_EQ(drawn, english ? 1 : 0) << language;
        EXPECT_EQ(img->sprite() == en, english) << language;
    }
}

TEST_F(Adjusters, TextByLanguageAndPlatform) {
    struct Case {
        Device device;
        std::string englishText, androidJa, androidEn;
        std::string shown;
    };
    const Case cases[] = {
        {{"English", "Android"}, "Play", "", "Tap to play", "Tap to play"},
        {{"English", "iOS"}, "Play", "", "Tap to play", "Play"},
        {{"English", "Android"}, "Play", "", "", "Play"},
        {{"English", "iOS"}, "", "", "", "あそぶ"},
        {{"Japanese", "Android"}, "Play", "タップして あそぶ", "Tap", "タップして あそぶ"},
        {{"Japanese", "Android"}, "Play", "", "Tap", "あそぶ"},
        {{"Japanese", "iOS"}, "Play", "タップ", "Tap", "あそぶ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device.language + " " + c.device.platform + " -> " + c.shown);
        open(c.device);
        engine::ui::Text* t = nullptr;
        build([&](engine::GameObject& o) {
            t = text(o, "あそぶ");
            auto* a = o.addComponent<UguiTextAdjuster>();
            a->englishText = c.englishText;
            a->androidJapaneseText = c.androidJa;
            a->androidEnglishText = c.androidEn;
            a->englishFont = "/fonts/english.ttf";
        });
        EXPECT_EQ(t->text(), c.shown);
        const bool english = c.device.language != "Japanese";
        EXPECT_EQ(t->font() == "/fonts/english.ttf", english);
    }
}

TEST_F(Adjusters, DialogVariantsFollowTheirFlagNotTheDevice) {
    open({"Japanese", "Android"});  // the device does not count
    const auto ja = Picture(200, 100, "ja");
    const auto en = Picture(300, 120, "en");
    // Both passes run in the same world, so only the flag differs between them. With false the
    // English forms appear although the device is Japanese.
    for (bool flag : {false, true}) {
        engine::ui::Text* t = nullptr;
        engine::ui::Image* img = nullptr;
        build([&](engine::GameObject& o) {
            t = text(o, "きょか");
            auto* a = o.addComponent<att::UguiTextAdjuster>();
            a->englishText = "Allow";
            a->isJA = flag;
        });
        build([&](engine::GameObject& o) {
            img = o.addComponent<engine::ui::Image>();
            img->setSprite(ja);
            auto* a = o.addComponent<att::UguiImageAdjuster>();
            a->spriteForEnglish = en;
            a->dontChangeSize = true;
            a->isJA = flag;
        });
        EXPECT_EQ(t->text(), flag ? "きょか" : "Allow");
        EXPECT_EQ(img->sprite(), flag ? ja : en);
    }
    // Never set: English. No Android wording exists for the dialog.
    engine::ui::Text* t = nullptr;
    build([&](engine::GameObject& o) {
        t = text(o, "きょか");
        o.addComponent<att::UguiTextAdjuster>()->englishText = "Allow";
    });
    EXPECT_EQ(t->text(), "Allow");
}

TEST_F(Adjusters, MissingImageOrTextIsSkippedWithALogLine) {
    open({"English", "Android"});
    std::vector<std::string> lines;
    // The sink writes into the local list by reference, so it is removed before the checks and
    // before the list goes out of scope.
    const int sink =
        engine::Log::addSink([&](engine::LogLevel, const std::string& l) { lines.push_back(l); });
    // The object has neither an Image nor a Text. Each of the three adjusters must leave it alone:
    // no component is added, and the offset of 10 is not applied to the position either.
    engine::GameObject* bare = build([&](engine::GameObject& o) {
        o.addComponent<UguiImageAdjuster>()->engOffset = {10, 0};
        o.addComponent<UguiTextAdjuster>()->englishText = "Hello";
        o.addComponent<att::UguiTextAdjuster>()->englishText = "Hello";
    });
    engine::Log::removeSink(sink);
    EXPECT_EQ(bare->getComponent<engine::ui::Text>(), nullptr);
    EXPECT_EQ(engine::ui::RectTransform::of(*bare).anchoredPosition(), (engine::Vec2{0, 0}));
    int skipped = 0;
    for (auto& l : lines) skipped += l.find("skipped") != std::string::npos;
    // One line for each adjuster. Other log lines may come in between, so only those with the word
    // are counted.
    EXPECT_EQ(skipped, 3);
}

// Counts the pointer events that reach its object.
class Catcher : public engine::Component,
                public engine::IPointerDownHandler,
                public engine::IPointerClickHandler {
public:
    // The counters only grow; a test sets them back before each touch it wants to judge.
    int downs = 0, clicks = 0;
    void onPointerDown(engine::PointerEventData&) override { ++downs; }
    void onPointerClick(engine::PointerEventData&) override { ++clicks; }
};

TEST_F(Adjusters, TouchDetectorTakesTouchesOverItsRectAndDrawsNothing) {
    open({"Japanese", "Android"});
    app->render->setSkipUnseenFrames(false);
    // Taken before the detector exists, as the picture the later capture must match byte for byte.
    auto before = app->render->captureScreen();
    Catcher* catcher = nullptr;
    UguiTouchDetector* detector = nullptr;
    engine::GameObject* area = build([&](engine::GameObject& o) {
        auto& rt = engine::ui::RectTransform::of(o);
        rt.setSizeDelta({400, 300});
        detector = o.addComponent<UguiTouchDetector>();
        detector->setColor(engine::Color::rgb(255, 0, 0));  // would show if it drew anything
        // Sits on the same object as the detector. The object has no Image, so the detector is
        // what makes touches reach the catcher.
        catcher = o.addComponent<Catcher>();
    });
    auto after = app->render->captureScreen();
    // Has to stop the test on a mismatch: the comparison below reads as many bytes from the second
    // capture as the first one holds.
    ASSERT_EQ(before.byteSize(), after.byteSize());
    EXPECT_TRUE(std::equal(before.data(), before.data() + before.byteSize(), after.data()));

    const engine::Rect r = engine::ui::RectTransform::of(*area).screenRect();
    struct Touch {
        engine::Vec2 at;
        int downs;
    };
    const engine::Vec2 c = engine::ui::RectTransform::of(*area).screenCenter();
    // The centre and a point 2 pixels inside a corner must hit; points 6 pixels beyond an edge
    // must miss. They are computed from the rect on screen, not from the authored 400 by 300,
    // because the canvas may scale.
    const Touch touches[] = {
        {c, 1},
        {{r.x + 2, r.y + 2}, 1},         // just inside a corner
        {{r.x - 6, c.y}, 0},             // just outside on the left
        {{c.x, r.y + r.height + 6}, 0},  // just above
    };
    for (const Touch& t : touches) {
        catcher->downs = catcher->clicks = 0;
        app->events->down(0, t.at, engine::PointerButton::Touch);
        app->events->up(0, t.at);
        app->step();
        EXPECT_EQ(catcher->downs, t.downs) << t.at.x << "," << t.at.y;
        // Compared with downs as well, because each touch goes up where it went down: a hit gives
        // one press and one click, a miss neither.
        EXPECT_EQ(catcher->clicks, t.downs) << t.at.x << "," << t.at.y;
    }
    // The same centre that was hit above now lets the touch through, so catching depends on this
    // flag and not only on the rect.
    detector->setRaycastTarget(false);
    catcher->downs = 0;
    app->events->down(0, c, engine::PointerButton::Touch);
    app->events->up(0, c);
    app->step();
    EXPECT_EQ(catcher->downs, 0);
}

}  // namespace
