#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/audio/ClipPlayer.h"
#include "engine/audio/FrameClip.h"
#include "engine/image/PngCodec.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EmptyGraphic.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

using engine::Color;
using engine::Rgba8;
using namespace engine::ui;

namespace {

// A 270 × 480 screen: the design scaled by 1/4, so canvas (x, y) is pixel
// (135 + x / 4, 240 − y / 4) from the top-left.
struct RenderTest : ::testing::Test {
    UiWorld ui{270, 480};
    Canvas* canvas = nullptr;
    engine::GameObject* root = nullptr;
    void SetUp() override {
        canvas = ui.canvas("Canvas");
        root = &canvas->gameObject();
    }
    // Each call moves the world on by one step, which also advances a playing clip.
    engine::Image frame() {
        ui.world.step();
        return ui.render->captureScreen();
    }
    // Canvas y points up and pixel y down, hence the minus: (-200, 100) is pixel (85, 215). The
    // point must lie on the screen, since x = 540 would give column 270, one past the last.
    static Rgba8 at(const engine::Image& img, float cx, float cy) {
        return img.pixel(static_cast<int>(135 + cx / 4), static_cast<int>(240 - cy / 4));
    }
};

// Lit pixels (any channel above 40) inside and outside a pixel box.
struct Lit {
    int inside = 0, outside = 0;
    // Sums over the inside pixels alone; divided by inside they give the centre of the lit area.
    double sumX = 0, sumY = 0;
};
// The box is half open: x1 and y1 are the first column and row outside it.
Lit countLit(const engine::Image& img, int x0, int y0, int x1, int y1) {
    Lit l;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            Rgba8 p = img.pixel(x, y);
            // Faint pixels, such as the soft edges of glyphs, count neither as inside nor as
            // outside.
            if (p.r <= 40 && p.g <= 40 && p.b <= 40) continue;
            if (x >= x0 && x < x1 && y >= y0 && y < y1) {
                ++l.inside;
                l.sumX += x;
                l.sumY += y;
            } else {
                ++l.outside;
            }
        }
    return l;
}

// The texture is 4 × 2, so the sprite has an aspect of 2:1, with two columns of each colour.
std::shared_ptr<engine::Sprite> twoColourSprite(Color left, Color right) {
    auto tex = engine::Texture::create(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) tex->setPixel(x, y, x < 2 ? left : right);
    // Point filtering keeps both colours pure when the few texels are blown up; blending would
    // spoil the exact comparisons near the middle.
    tex->setFilterMode(engine::FilterMode::Point);
    return engine::Sprite::create(tex);
}

}  // namespace

TEST_F(RenderTest, ColoursTimesGroupAlphaAndSkipsHiddenGraphics) {
    UiWorld::image(root, "Red", -200, 0, 200, 200, {1, 0, 0, 1});
    auto* faded = UiWorld::box(root, "Faded", 200, 0, 400, 400);
    faded->addComponent<CanvasGroup>()->setAlpha(0.5f);
    UiWorld::image(faded, "Green", 0, 100, 100, 100, {0, 1, 0, 1});
    UiWorld::image(faded, "HalfBlue", 0, -100, 100, 100, {0, 0, 1, 0.5f});
    UiWorld::image(root, "Off", 0, 600, 100, 100)->gameObject().setActive(false);
    UiWorld::image(root, "Disabled", 0, -600, 100, 100)->setEnabled(false);
    // Made last and as large as the screen, so anything it drew would cover the points checked
    // below.
    UiWorld::box(root, "Touch", 0, 0, 1080, 1920)->addComponent<EmptyGraphic>();

    auto img = frame();
    EXPECT_EQ(at(img, -200, 0), Rgba8::opaque(255, 0, 0));
    // Faded is centred on x = 200, so its child Green is found at (200, 100). The group's alpha
    // gives 255 × 0.5 ≈ 128. For HalfBlue the two alphas multiply: 255 × 0.5 × 0.5 ≈ 64. The
    // tolerance of 2 absorbs rounding.
    EXPECT_NEAR(at(img, 200, 100).g, 128, 2);
    EXPECT_NEAR(at(img, 200, -100).b, 64, 2);
    EXPECT_EQ(at(img, 0, 600), Rgba8::opaque(0, 0, 0));
    EXPECT_EQ(at(img, 0, -600), Rgba8::opaque(0, 0, 0));
    EXPECT_EQ(at(img, 0, 300), Rgba8::opaque(0, 0, 0));  // the empty graphic drew nothing
}

TEST_F(RenderTest, DrawOrderFollowsHierarchyThenCanvasSorting) {
    auto* under = UiWorld::image(root, "Under", 0, 0, 400, 400, {1, 0, 0, 1});
    UiWorld::image(&under->gameObject(), "Child", 0, 0, 200, 200, {0, 1, 0, 1});
    UiWorld::image(root, "Sibling", 150, 0, 100, 100, {0, 0, 1, 1});
    // Under spans x from -200 to 200, Child from -100 to 100 and Sibling from 100 to 200. So the
    // first point sees Under alone, and each of the others has a second box lying over it.
    auto img = frame();
    EXPECT_EQ(at(img, -150, 0), Rgba8::opaque(255, 0, 0));
    EXPECT_EQ(at(img, 0, 0), Rgba8::opaque(0, 255, 0));    // child over parent
    EXPECT_EQ(at(img, 150, 0), Rgba8::opaque(0, 0, 255));  // later sibling over earlier

    // A canvas with a higher order draws over one made later; an overlay canvas over both.
    auto* high = ui.canvas("High", 5);
    UiWorld::image(&high->gameObject(), "HighBox", -150, 0, 100, 100, {1, 1, 0, 1});
    auto* low = ui.canvas("Low", 1);
    UiWorld::image(&low->gameObject(), "LowBox", -150, 0, 200, 200, {0, 1, 1, 1});
    // The order -10 is lower than both orders given above, so it is the render mode that brings
    // this box to the front.
    auto* overlay = ui.canvas("Overlay", -10);
    overlay->setRenderMode(RenderMode::ScreenSpaceOverlay);
    UiWorld::image(&overlay->gameObject(), "OverlayBox", 150, 0, 50, 50, {1, 1, 1, 1});
    img = frame();
    EXPECT_EQ(at(img, -150, 0), Rgba8::opaque(255, 255, 0));
    // 80 above the centre is outside HighBox, which reaches 50, but inside LowBox, which reaches
    // 100. This proves that LowBox was drawn and is merely covered in the middle.
    EXPECT_EQ(at(img, -150, 80), Rgba8::opaque(0, 255, 255));
    EXPECT_EQ(at(img, 150, 0), Rgba8::opaque(255, 255, 255));
}

TEST_F(RenderTest, SpritesFillTheirRectOrKeepTheirAspect) {
    auto sprite = twoColourSprite({0, 1, 0, 1}, {0, 0, 1, 1});
    auto* stretched = UiWorld::image(root, "Stretched", 0, 400, 400, 200);
    stretched->setSprite(sprite);
    auto* fitted = UiWorld::image(root, "Fitted", 0, -300, 400, 400);
    fitted->setSprite(sprite);
    fitted->setPreserveAspect(true);
    auto img = frame();
    EXPECT_EQ(at(img, -150, 400), Rgba8::opaque(0, 255, 0));
    EXPECT_EQ(at(img, 150, 400), Rgba8::opaque(0, 0, 255));
    EXPECT_EQ(at(img, -150, -300), Rgba8::opaque(0, 255, 0));
    // Keeping 2:1 inside 400 × 400 leaves a picture of 400 × 200, from y = -400 to -200. At -150
    // the point is still inside the rect but must stay black.
    EXPECT_EQ(at(img, 0, -300 + 150), Rgba8::opaque(0, 0, 0));  // above the 2:1 picture

    fitted->setNativeSize();  // 4 × 2 pixels at 100 pixels per unit
    EXPECT_EQ(fitted->rectTransform().rect().width, 4);
    EXPECT_EQ(fitted->rectTransform().rect().height, 2);
}

TEST_F(RenderTest, RawImageShowsItsUvRect) {
    auto tex = twoColourSprite({1, 0, 0, 1}, {0, 1, 0, 1})->texture();
    auto* raw = UiWorld::box(root, "Raw", 0, 0, 400, 400)->addComponent<RawImage>();
    raw->setTexture(tex);
    // Selects the right half of the texture, so the whole rect is green. With the full texture the
    // left point would be red.
    raw->setUvRect({0.5f, 0, 0.5f, 1});
    auto img = frame();
    EXPECT_EQ(at(img, -150, 0), Rgba8::opaque(0, 255, 0));
    EXPECT_EQ(at(img, 150, 0), Rgba8::opaque(0, 255, 0));
    raw->setNativeSize();
    // The native size is that of the part shown: 4 × 0.5 = 2 wide and 2 × 1 = 2 high.
    EXPECT_EQ(raw->rectTransform().sizeDelta(), (engine::Vec2{2, 2}));
}

TEST_F(RenderTest, RawImageShowsClipFramesWithoutTouchingItsOwnTexture) {
    auto poster = engine::Texture::create(4, 4);
    poster->fill({1, 0, 0, 1});
    auto* raw = UiWorld::box(root, "Video", 0, 0, 400, 400)->addComponent<RawImage>();
    raw->setTexture(poster);
    EXPECT_EQ(at(frame(), 0, 0), Rgba8::opaque(255, 0, 0));

    std::vector<engine::Image> frames{engine::Image(4, 4, Rgba8::opaque(0, 255, 0)),
                                      engine::Image(4, 4, Rgba8::opaque(0, 0, 255))};
    auto* player = root->addComponent<engine::ClipPlayer>();
    // Playback is to begin with play(), once the clip and its target are both set.
    player->setPlayOnAwake(false);
    player->setClip(engine::FrameClip::fromFrames("clip", std::move(frames), 10));
    player->setTarget(raw);
    player->play();
    EXPECT_EQ(at(frame(), 0, 0), Rgba8::opaque(0, 255, 0));
    EXPECT_EQ(poster->pixel(0, 0), (Color{1, 0, 0, 1}));  // the poster is not written over
    // Kept just to compare identity: the same address later means no new texture was made for the
    // second frame.
    auto* shown = raw->texture().get();
    // This time, together with the step inside frame(), carries the clip from its green frame to
    // the blue one.
    ui.world.advance(0.1f);
    EXPECT_EQ(at(frame(), 0, 0), Rgba8::opaque(0, 0, 255));
    EXPECT_EQ(raw->texture().get(), shown);  // later frames reuse the frame texture
}

TEST_F(RenderTest, TextDrawsInsideItsRectAndIsCached) {
    struct Case {
        const char* text;
        TextAnchor anchor;
    };
    const Case cases[] = {
        {"Hello, world", TextAnchor::UpperLeft},
        {"こんにちは、せかい", TextAnchor::MiddleCenter},
        {"Good night", TextAnchor::LowerRight},
    };
    for (const Case& c : cases) {
        // Called by hand to give each case a new canvas in the same world. The loop ends by
        // switching that canvas off; otherwise its glyphs would be counted in the next case.
        RenderTest::SetUp();
        auto* text = UiWorld::box(root, "Text", 0, 0, 800, 400)->addComponent<Text>();
        text->setText(c.text);
        text->setFontSize(64);
        text->setAlignment(c.anchor);
        // The rect spans pixels x 35..235, y 190..290.
        Lit lit = countLit(frame(), 35, 190, 235, 290);
        EXPECT_GT(lit.inside, 200) << c.text;
        EXPECT_EQ(lit.outside, 0) << c.text;
        double cx = lit.sumX / lit.inside, cy = lit.sumY / lit.inside;
        // Relies on the anchors being numbered row by row, three to a row, from UpperLeft at 0:
        // LowerRight, as 8, gives column 2 and row 2.
        int col = static_cast<int>(c.anchor) % 3, row = static_cast<int>(c.anchor) / 3;
        // The lit centre may be anywhere in an 80 pixel band: 35 to 115 for left, 95 to 175 for
        // centre and 155 to 235 for right. That allows for strings of different widths.
        EXPECT_NEAR(cx, col == 0 ? 35 + 40 : (col == 1 ? 135 : 235 - 40), 40) << c.text;
        // A line of 64 units is about 16 pixels high, so its centre lies roughly 8 pixels from the
        // edge it is aligned to, well within these bands.
        EXPECT_NEAR(cy, row == 0 ? 190 + 10 : (row == 1 ? 240 : 290 - 10), 10) << c.text;
        root->setActive(false);
    }
}

TEST_F(RenderTest, VerticalTruncationDropsLinesThatDoNotFit) {
    // Two lines of 64 units in a rect 100 units high (pixels y 227..252): one fits.
    auto* text = UiWorld::box(root, "Text", 0, 0, 800, 100)->addComponent<Text>();
    text->setText("Line one\nLine two");
    text->setFontSize(64);
    // No overflow mode has been set yet. Two lines need about 2 × 16 = 32 pixels and the rect has
    // 25, so the second is expected to stick out.
    Lit overflow = countLit(frame(), 35, 227, 235, 253);
    EXPECT_GT(overflow.outside, 50);  // the second line hangs below the rect
    text->setVerticalOverflow(VerticalWrapMode::Truncate);
    Lit truncated = countLit(frame(), 35, 227, 235, 253);
    EXPECT_EQ(truncated.outside, 0);
    // What is left is exactly the first line.
    text->setText("Line one");
    text->setVerticalOverflow(VerticalWrapMode::Overflow);
    // This line is drawn with overflow allowed, so nothing can cut it. An equal count shows that
    // truncation removed the second line whole and took nothing off the first.
    EXPECT_EQ(countLit(frame(), 35, 227, 235, 253).inside, truncated.inside);
}

// A text far longer than its rect (60,000 characters from outside) renders only what can
// show: the lines a truncating rect holds, a bounded block otherwise; never the whole text.
TEST_F(RenderTest, AHugeTextRendersOnlyWhatCanShow) {
    auto* text = UiWorld::box(root, "Text", 0, 0, 800, 100)->addComponent<Text>();
    text->setText(std::string(60000, 'W'));
    text->setFontSize(64);
    text->setVerticalOverflow(VerticalWrapMode::Truncate);
    Lit truncated = countLit(frame(), 35, 227, 235, 253);
    EXPECT_GT(truncated.inside, 50);
    EXPECT_EQ(truncated.outside, 0);
    EXPECT_GT(text->renderedHeight(), 0);
    EXPECT_LT(text->renderedHeight(), 1000);
    text->setVerticalOverflow(VerticalWrapMode::Overflow);
    frame();
    EXPECT_LT(text->renderedHeight(), 6 * Text::kMaxRenderPixels);
    text->setHorizontalOverflow(engine::ui::HorizontalWrapMode::Overflow);
    frame();
    EXPECT_LT(text->renderedHeight(), 1000);
}

TEST_F(RenderTest, TextRendersAgainOnlyWhenItsGlyphsChange) {
    auto* text = UiWorld::box(root, "Text", 0, 0, 800, 400)->addComponent<Text>();
    text->setText("Score");
    text->setFontSize(64);
    frame();
    // A second frame with nothing changed, to show that the count does not rise with every frame.
    frame();
    EXPECT_EQ(text->renderCount(), 1);
    text->setColor({1, 0, 0, 1});
    text->gameObject().transform().setLocalScale({0.9f, 0.9f, 1});
    auto img = frame();
    EXPECT_EQ(text->renderCount(), 1);  // colour and scale reuse the glyphs
    Lit lit = countLit(img, 0, 0, 270, 480);
    // A blank image would pass the colour check below, so there must be some lit pixels first.
    ASSERT_GT(lit.inside, 0);
    bool allRed = true;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (Rgba8 p = img.pixel(x, y); p.g > 0 || p.b > 0) allRed = false;
    EXPECT_TRUE(allRed);
    text->setText("Score!");
    frame();
    EXPECT_EQ(text->renderCount(), 2);
    text->setFontSize(32);
    frame();
    EXPECT_EQ(text->renderCount(), 3);
}

// Saves a demo canvas as build/bin/ui_demo.png for people to look at.
TEST(UiDemoTest, RendersADemoCanvas) {
    UiWorld ui(540, 960);
    auto* canvas = ui.canvas("Demo");
    auto* root = &canvas->gameObject();
    // The zero size is relative to the anchors: stretched to all four corners on the next line,
    // the image fills the canvas.
    auto* bg = UiWorld::image(root, "Bg", 0, 0, 0, 0, Color::rgb(255, 244, 214));
    bg->rectTransform().setAnchors({0, 0}, {1, 1});

    // A sun drawn here: a disc with a soft rim.
    auto sunTex = engine::Texture::create(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            // 127.5 is the middle of texels 0 to 255, which keeps the disc symmetrical.
            float d = std::hypot(x - 127.5f, y - 127.5f);
            Color c = d < 100 ? Color::rgb(255, 196, 40) : Color::rgb(255, 150, 30);
            // Opaque up to a distance of 123 and clear from 124 on, with a straight ramp between:
            // 123.5 gives 0.5. The darker ring from 100 outwards is therefore about 24 texels
            // wide.
            c.a = engine::clamp01(124 - d);  // a smooth rim
            sunTex->setPixel(x, y, c);
        }
    auto* sun = UiWorld::image(root, "Sun", 0, 500, 0, 0);
    sun->setSprite(engine::Sprite::create(sunTex));
    // Replaces the zero size given above. The scale of 1.5 then makes 384 units, which is 192
    // pixels on this half-size screen.
    sun->setNativeSize();
    sun->gameObject().transform().setLocalScale({1.5f, 1.5f, 1});

    auto addText = [&](const char* name, const char* s, float y, int size, Color col) {
        auto* t = UiWorld::box(root, name, 0, y, 1000, 160)->addComponent<Text>();
        t->setText(s);
        t->setFontSize(size);
        t->setColor(col);
        t->setAlignment(TextAnchor::MiddleCenter);
        return t;
    };
    addText("TitleJa", "いっしょに あそぼう！", 150, 84, Color::rgb(230, 80, 60));
    addText("TitleEn", "Let's play together!", 0, 80, Color::rgb(60, 110, 200));

    auto* btnImg = UiWorld::image(root, "PlayButton", 0, -400, 560, 200, Color::rgb(90, 190, 90));
    btnImg->gameObject().addComponent<Button>();
    auto* label =
        UiWorld::box(&btnImg->gameObject(), "Label", 0, 0, 560, 200)->addComponent<Text>();
    label->setText("はじめる / Start");
    label->setFontSize(64);
    label->setAlignment(TextAnchor::MiddleCenter);

    ui.world.step();
    engine::Image img = ui.render->captureScreen();
    // Canvas y = -400 is pixel row 680 and the button reaches 50 pixels either way. Row 650 is
    // inside it, yet above the label, whose text is about 32 pixels high around the middle.
    EXPECT_EQ(img.pixel(270, 480 + 200 - 30), Rgba8::opaque(90, 190, 90));  // button, off the label
    EXPECT_EQ(img.pixel(5, 5), Rgba8::opaque(255, 244, 214));
    const std::string path = std::string(Q14_BIN_DIR) + "/ui_demo.png";
    EXPECT_TRUE(engine::PngCodec::writeFile(img, path)) << path;
}
