/*
 * Builds one scene out of procedurally drawn sprites, a masked sorting group and rendered text,
 * captures it, writes it as a PNG for a person to look at and then checks it. The disc and card
 * helpers paint the textures, and a local lambda turns them into sprite objects in the world. A
 * pass added to the render system puts the text band on top. After the capture the same image
 * serves three checks: its size, the round trip through the PNG file, and the colours at chosen
 * world points, which the camera maps back to pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "RenderFixture.h"
#include "engine/image/PngCodec.h"
#include "engine/render/Font.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteMask.h"

using namespace engine;

namespace {

// A disc with a soft one-pixel rim.
std::shared_ptr<Texture> disc(int size, Color c) {
    auto t = Texture::create(size, size);
    const float r = size / 2.f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            // Alpha falls from 1 to 0 over the last pixel before the radius. With size 160 the
            // radius is 80, so a pixel centre 79.5 away gets alpha 0.5 and one 80 or more away
            // gets 0.
            t->setPixel(x, y, {c.r, c.g, c.b, c.a * clamp01(r - d)});
        }
    return t;
}

// A rounded rectangle with a darker border.
std::shared_ptr<Texture> card(int w, int h, Color fill, Color border) {
    auto t = Texture::create(w, h);
    const float rad = std::min(w, h) * 0.2f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // How far the pixel centre lies beyond the inner rectangle whose corners are the
            // centres of the rounded corners; 0 between them. Along a straight side one of qx and
            // qy is 0, so the hypot below becomes a plain distance to that side.
            float qx = std::max({rad - x - 0.5f, x + 0.5f - (w - rad), 0.f});
            float qy = std::max({rad - y - 0.5f, y + 0.5f - (h - rad), 0.f});
            float d = std::hypot(qx, qy) - rad;  // < 0 inside
            float a = clamp01(0.5f - d);
            // The border is the outermost six pixels. On a 400 × 60 card rad is 12: halfway up the
            // left side, column 5 gives d = -5.5 and is border, column 6 gives -6.5 and is fill.
            Color c = d > -6 ? border : fill;
            t->setPixel(x, y, {c.r, c.g, c.b, a});
        }
    return t;
}

TEST(RenderDemo, WritesAPictureOfEverythingTogether) {
    World world;
    auto* render =
        world.addSystem<RenderSystem>(world, std::make_unique<HeadlessDisplay>(594, 1056));
    auto* camObj = world.createObject("Main Camera");
    // At 594 × 1056 the default orthographic size gives 55 pixels a unit, so the view reaches 5.4
    // units left and right and 9.6 up and down. Positions in the scene are chosen to fit in that.
    camObj->transform().setLocalPosition({0, 0, -10});
    auto* cam = camObj->addComponent<Camera>();
    cam->setBackgroundColor(Color::rgb(255, 244, 214));

    auto sprite = [&](const char* name, std::shared_ptr<Texture> tex, Vec3 pos, int order,
                      GameObject* parent = nullptr) {
        auto* o = world.createObject(name, parent);
        // The position is local to the parent, so the parts of the piece below pass zero to sit at
        // its centre.
        o->transform().setLocalPosition(pos);
        auto* r = o->addComponent<SpriteRenderer>();
        // At 100 texels a unit, a 500 × 360 card is 5 × 3.6 units.
        r->setSprite(Sprite::create(std::move(tex), 100.f));
        r->setSortingOrder(order);
        return r;
    };

    // A board, chips stacked by sorting order, a rotated half-transparent card over them.
    sprite("Board", card(500, 360, Color::rgb(120, 200, 255), Color::rgb(40, 110, 200)),
           {0, 3.6f, 0}, 0);
    const Color chips[] = {Color::rgb(255, 90, 90), Color::rgb(255, 210, 60),
                           Color::rgb(90, 200, 120), Color::rgb(170, 110, 255)};
    // The chips are 1.6 units wide but 1.2 apart, so neighbours overlap and their orders 1 to 4
    // decide which one shows.
    for (int i = 0; i < 4; ++i)
        sprite("Chip", disc(160, chips[i]), {-2.2f + i * 1.2f, 3.6f + (i % 2) * 0.5f, 0}, 1 + i);
    auto* glass = sprite("Glass", card(300, 200, {1, 1, 1, 1}, Color::rgb(255, 120, 180)),
                         {0.5f, 2.6f, 0}, 10);
    glass->setColor({1, 1, 1, 0.6f});
    glass->transform().setLocalEulerAngles({0, 0, 20});

    // A piece with its own sorting group: a masked star-ish shadow visible inside its own disc.
    auto* piece = world.createObject("Piece");
    piece->transform().setLocalPosition({-2.5f, -1.6f, 0});
    piece->addComponent<SortingGroup>()->setSortingOrder(2);
    sprite("Body", disc(220, Color::rgb(255, 150, 60)), {0, 0, 0}, 0, piece);
    auto* maskObj = world.createObject("Mask", piece);
    auto* mask = maskObj->addComponent<SpriteMask>();
    // The mask has the size of the body, a radius of 1.1 units, while the stripe reaches 2 units
    // from the centre. Its ends therefore stick out of the mask, which is what the rim probe below
    // depends on.
    mask->setSprite(Sprite::create(disc(220, Color::white()), 100.f));
    mask->setAlphaCutoff(0.5f);
    auto* stripes =
        sprite("Stripes", card(400, 60, Color::rgb(90, 60, 200), Color::rgb(90, 60, 200)),
               {0, 0, 0}, 1, piece);
    stripes->transform().setLocalEulerAngles({0, 0, -30});
    stripes->setMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    // The same stripe outside the piece's group is not masked by it.
    auto* loose =
        sprite("Loose stripe", card(400, 60, Color::rgb(90, 60, 200), Color::rgb(90, 60, 200)),
               {2.2f, -1.6f, 0}, 1);
    loose->transform().setLocalEulerAngles({0, 0, -30});
    loose->gameObject().transform().setLocalScale({0.8f, 1.5f, 1});

    // Texts in both languages, drawn by a pass the way the UI draws through it.
    auto font = Font::loadDefault(56);
    ASSERT_TRUE(font->valid());
    TextStyle style;
    style.color = Color::rgb(60, 40, 90);
    style.align = TextAlign::Center;
    auto ja = Texture::fromImage(
        font->render("できたね！ よくがんばりました", {style.color, TextAlign::Center, 520}));
    auto en = Texture::fromImage(font->render("Well done!", style));
    render->addPass([&](RenderContext& ctx) {
        // A pass is also called without a camera; returning then keeps the half-transparent band
        // from being blended a second time.
        if (!ctx.camera) return;
        ctx.rasterizer.fillRect({30, 800, 534, 220}, {1, 1, 1, 0.7f});
        // Rounding down keeps the text at a whole-pixel offset, where texels are copied without
        // filtering. The textures are captured by reference, so they must outlive the capture
        // below.
        ctx.rasterizer.drawTexture(*ja, std::floor((ctx.width - ja->width()) / 2.f), 815);
        ctx.rasterizer.drawTexture(*en, std::floor((ctx.width - en->width()) / 2.f), 950,
                                   {1, 1, 1, 0.9f});
    });

    Image shot = render->captureScreen();
    ASSERT_EQ(shot.width(), 594);
    ASSERT_EQ(shot.height(), 1056);
    const auto path = std::filesystem::path(::testing::TempDir()) / "render_demo.png";
    ASSERT_TRUE(PngCodec::writeFile(shot, path));
    std::printf("demo picture: %s\n", path.c_str());

    auto back = PngCodec::decodeFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, shot);
    // Probes: background, the masked stripe inside the piece, the piece's rim outside the
    // mask shows no stripe, the loose stripe drawn whole, and ink in the text band.
    auto at = [&](Vec2 w) {
        // Screen points count y upwards and image rows count downwards, hence the flip. World
        // (2.2, -1.6) is about screen (418, 440), which is row 615.
        Vec3 s = cam->worldToScreenPoint({w.x, w.y, 0});
        return shot.pixel(static_cast<int>(s.x), 1055 - static_cast<int>(s.y));
    };
    EXPECT_EQ(at({-2.8f, 8.8f}), (Rgba8{255, 244, 214, 255}));
    EXPECT_EQ(at({-2.5f, -1.6f}), (Rgba8{90, 60, 200, 255}));
    // A point 1.6 units from the centre along the stripe, turned by -30 degrees. It lies beyond
    // the mask's radius of 1.1 but within the stripe's half length of 2, so an unmasked stripe
    // would show here instead of the background.
    EXPECT_EQ(at({-2.5f - 1.6f * 0.866f, -1.6f + 1.6f * 0.5f}), (Rgba8{255, 244, 214, 255}));
    EXPECT_EQ(at({2.2f, -1.6f}), (Rgba8{90, 60, 200, 255}));
    // The sprites stay above these rows, so dark pixels come from the text. Its red is 60, or
    // about 80 for the English line drawn at alpha 0.9 over a light ground, and both are under the
    // limit of 120.
    int ink = 0;
    for (int y = 815; y < 1000; ++y)
        for (int x = 0; x < 594; ++x)
            if (shot.pixel(x, y).r < 120) ++ink;
    EXPECT_GT(ink, 2000);
}

}  // namespace
