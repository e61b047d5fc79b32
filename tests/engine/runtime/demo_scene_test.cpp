// The engine's demo: every kind of drawable and both physics worlds in one headless run, captured
// through the scenario command `screen` and probed pixel by pixel.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "engine/image/PngCodec.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Rigidbody3D.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/ScenarioPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::shared_ptr<Sprite> solid(Color c, int w = 100, int h = 100) {
    auto t = Texture::create(w, h);
    t->fill(c);
    return Sprite::create(t);
}

std::shared_ptr<Sprite> disc(Color c, int d = 200) {
    auto t = Texture::create(d, d);
    float r = d / 2.f;
    // Distances are taken from pixel centres, hence the 0.5, which keeps the disc symmetrical.
    // Pixels outside the radius are not written, and a mask made from this sprite relies on that
    // to cut a round shape.
    for (int y = 0; y < d; ++y)
        for (int x = 0; x < d; ++x)
            if (std::hypot(x + 0.5f - r, y + 0.5f - r) <= r) t->setPixel(x, y, c);
    return Sprite::create(t);
}

SpriteRenderer* sprite(GameObject* parent, Scene& s, const char* name, std::shared_ptr<Sprite> sp,
                       Vec3 pos, int order) {
    GameObject* g = parent ? parent->createChild(name) : s.createRoot(name);
    g->transform().setLocalPosition(pos);
    auto* r = g->addComponent<SpriteRenderer>();
    r->setSprite(std::move(sp));
    r->setSortingOrder(order);
    return r;
}

void buildDemo(Scene& s) {
    s.createRoot("Main Camera")->addComponent<Camera>()->setBackgroundColor(Color::rgb(40, 40, 60));
    auto* uiCam = s.createRoot("UI Camera")->addComponent<Camera>();
    uiCam->setCullingMask(0);
    uiCam->setClearFlags(CameraClearFlags::Nothing);
    uiCam->setDepth(1);

    // Sorting: blue over red by order; the yellow square's group (order 5) lifts it over green (3).
    sprite(nullptr, s, "Red", solid(Color::rgb(230, 40, 40), 200, 200), {-2, 4}, 1);
    sprite(nullptr, s, "Blue", solid(Color::rgb(40, 80, 230), 200, 200), {-1.5f, 3.5f}, 2);
    GameObject* group = s.createRoot("Group");
    group->addComponent<SortingGroup>()->setSortingOrder(5);
    sprite(group, s, "Yellow", solid(Color::rgb(250, 220, 40), 200, 200), {2, 4}, 0);
    sprite(nullptr, s, "Green", solid(Color::rgb(40, 200, 80), 200, 200), {2.6f, 4.6f}, 3);

    // A masked square shows only inside the disc.
    GameObject* mask = s.createRoot("Mask");
    mask->addComponent<SpriteMask>()->setSprite(disc(Color::white()));
    sprite(nullptr, s, "Masked", solid(Color::rgb(230, 0, 230), 300, 300), {0, 0}, 4)
        ->setMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);

    // Rotated and half transparent.
    auto* rot = sprite(nullptr, s, "Rotated", solid(Color::white(), 300, 60), {-3, -2}, 6);
    rot->gameObject().transform().setLocalEulerAngles({0, 0, 45});
    rot->setColor({1, 1, 1, 0.5f});

    // Physics: a Box2D ball and a Bullet sphere, both falling.
    auto* ball = sprite(nullptr, s, "Ball2D", disc(Color::rgb(255, 140, 0), 100), {3.5f, 0}, 7);
    ball->gameObject().addComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Dynamic);
    ball->gameObject().addComponent<CircleCollider2D>()->setRadius(0.5f);
    auto* sphere =
        sprite(nullptr, s, "Sphere3D", disc(Color::rgb(0, 220, 220), 100), {-3.5f, 2, 8}, 7);
    auto* body = sphere->gameObject().addComponent<Rigidbody3D>();
    body->setSphere(0.5f);
    body->setMass(1);

    // UI: an image, a Japanese and an English text, a button.
    GameObject* canvas = s.createRoot("Canvas");
    canvas->addComponent<ui::Canvas>()->setWorldCamera(uiCam);
    canvas->addComponent<ui::CanvasScaler>();
    canvas->addComponent<ui::GraphicRaycaster>();
    GameObject* panel = canvas->createChild("Panel");
    auto& prt = ui::RectTransform::of(*panel);
    prt.setAnchors({0, 0}, {1, 0});
    prt.setPivot({0.5f, 0});
    prt.setSizeDelta({0, 400});
    panel->addComponent<ui::Image>()->setColor(Color::rgb(255, 250, 235));
    auto text = [&](const char* name, const char* t, Vec2 pos) {
        GameObject* g = panel->createChild(name);
        auto& rt = ui::RectTransform::of(*g);
        rt.setAnchoredPosition(pos);
        rt.setSizeDelta({500, 120});
        auto* tx = g->addComponent<ui::Text>();
        tx->setText(t);
        tx->setFontSize(80);
        tx->setColor(Color::rgb(30, 30, 30));
    };
    text("TextJa", "こんにちは", {-250, 60});
    text("TextEn", "Hello", {250, 60});
    GameObject* button = panel->createChild("Button");
    auto& brt = ui::RectTransform::of(*button);
    brt.setAnchoredPosition({0, -110});
    brt.setSizeDelta({400, 120});
    button->addComponent<ui::Image>()->setColor(Color::rgb(255, 120, 160));
    button->addComponent<ui::Button>();
}

// World point → pixel of the 1080 × 1920 capture (100 px a unit, origin top-left).
Rgba8 at(const Image& img, float x, float y) {
    // For example, (-1.6, 3.6) is pixel (380, 600). The y term is subtracted because image rows
    // grow downwards.
    return img.pixel(static_cast<int>(540 + x * 100), static_cast<int>(960 - y * 100));
}
// Each colour channel may be off by `tol`; alpha is not compared.
bool near(Rgba8 p, int r, int g, int b, int tol = 12) {
    return std::abs(p.r - r) <= tol && std::abs(p.g - g) <= tol && std::abs(p.b - b) <= tol;
}

}  // namespace

TEST(DemoScene, EveryDrawableAndBothPhysicsWorldsShowInTheCapture) {
    const q14test::TempDir tmp("demo");
    const fs::path& dir = tmp.path();
    RuntimeOptions o;
    o.headless = o.fast = true;
    o.dataDir = (dir / "data").string();
    Runtime rt(o);
    rt.world().registerScene("Demo", buildDemo);
    std::string shot = std::string(Q14_BIN_DIR) + "/demo_scene.png";
    auto parsed = Scenario::parse("wait 1\nscreen " + shot + "\nquit\n");
    rt.setDriver(std::make_unique<ScenarioPlayer>(std::get<Scenario>(std::move(parsed)), "demo"));
    ASSERT_EQ(rt.run("Demo"), 0);

    auto img = PngCodec::decodeFile(shot);
    ASSERT_TRUE(img);
    ASSERT_EQ(img->width(), 1080);
    EXPECT_TRUE(near(at(*img, -2.7f, 4.7f), 230, 40, 40)) << "red alone";
    EXPECT_TRUE(near(at(*img, -1.6f, 3.6f), 40, 80, 230)) << "blue over red";
    EXPECT_TRUE(near(at(*img, 2.5f, 4.5f), 250, 220, 40)) << "the group lifts yellow over green";
    EXPECT_TRUE(near(at(*img, 3.4f, 5.4f), 40, 200, 80)) << "green outside the group";
    EXPECT_TRUE(near(at(*img, 0, 0), 230, 0, 230)) << "masked square inside the disc";
    EXPECT_TRUE(near(at(*img, 1.3f, 1.3f), 40, 40, 60)) << "masked square cut off outside the disc";
    // Half-transparent white over the background, on the 45° diagonal but not off it.
    EXPECT_TRUE(near(at(*img, -2.5f, -1.5f), 148, 148, 158, 20)) << "rotated, alpha-blended";
    EXPECT_TRUE(near(at(*img, -2.f, -3.f), 40, 40, 60)) << "beside the rotated bar";
    // Both bodies fell for a second: nothing is left where they started.
    EXPECT_TRUE(near(at(*img, 3.5f, 0), 40, 40, 60)) << "the 2D ball left its start";
    EXPECT_TRUE(near(at(*img, -3.5f, 2), 40, 40, 60)) << "the 3D sphere left its start";
    GameObject* ball = rt.findByScenePath("Demo/Ball2D");
    GameObject* sphere = rt.findByScenePath("Demo/Sphere3D");
    ASSERT_TRUE(ball && sphere);
    EXPECT_LT(ball->transform().position().y, -3.f);
    EXPECT_LT(sphere->transform().position().y, -1.5f);
    // Text draws dark glyph pixels inside each label's box on the light panel.
    auto darkIn = [&](int x0, int y0, int x1, int y1) {
        int dark = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (img->pixel(x, y).r < 90) ++dark;
        return dark;
    };
    EXPECT_GT(darkIn(40, 1600, 540, 1720), 500) << "Japanese text";
    EXPECT_GT(darkIn(540, 1600, 1040, 1720), 300) << "English text";
    EXPECT_TRUE(near(img->pixel(540, 1770), 255, 120, 160)) << "button";
}
