// A layer whose tint alone changes (a curtain fading) is drawn from the samples it kept: every
// frame of a fade is byte for byte the frame the textures sampled anew give.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessDisplay.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

std::shared_ptr<Texture> painted(int w, int h, Color (*shade)(float, float)) {
    auto t = Texture::create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->setPixel(x, y, shade(x + 0.5f, y + 0.5f));
    return t;
}

// A screen beneath, then a curtain over it: a narrow gradient stretched over the screen, soft
// dots repeated unstretched (mostly clear), and a turned card with a coloured tint.
struct CurtainScreen {
    CurtainScreen(int threads, bool keepSamples) {
        render = world.addSystem<RenderSystem>(world, std::make_unique<HeadlessDisplay>(270, 480));
        render->setRenderThreads(threads);
        render->setKeepSamples(keepSamples);
        render->setDamageCheck(keepSamples);
        auto* cam = world.createObject("Camera");
        cam->transform().setLocalPosition({0, 0, -10});
        auto* camera = cam->addComponent<Camera>();
        camera->setOrthographicSize(24.f);  // 10 pixels a unit
        ground = add("ground",
                     painted(27, 48,
                             [](float x, float y) {
                                 return Color{x / 27.f, 0.4f, y / 48.f, 1};
                             }),
                     1.f, {0, 0, 0}, 0);
        ground->setSize({27, 48});
        gradient = add("gradient",
                       painted(4, 64,
                               [](float, float y) {
                                   return Color{1, 0.85f - y / 128.f, 0.6f, 1};
                               }),
                       1.f, {0, 0, 0}, 10);
        gradient->setSize({27, 48});
        dotsTexture = painted(90, 95, [](float x, float y) {
            const float d = std::hypot(std::fmod(x, 30.f) - 15.f, std::fmod(y, 31.f) - 15.5f);
            return Color{1, 0.95f, 0.7f, 0.7f * std::clamp(9.5f - d, 0.f, 1.f)};
        });
        for (int i = 0; i < 4; ++i)
            dots[i] =
                add("dots", dotsTexture, 8.f, {(i % 2) * 11.f - 5.5f, (i / 2) * 12.f - 6, 0}, 11);
        card =
            add("card",
                painted(60, 40,
                        [](float x, float y) {
                            return Color{0.2f, 0.3f + y / 80.f, 0.9f, x < 4 || x > 56 ? 0.5f : 1.f};
                        }),
                6.f, {1, 2, 0}, 12);
        card->transform().setLocalEulerAngles({0, 0, 17});
        render->drawFrame();
    }

    SpriteRenderer* add(const char* name, std::shared_ptr<Texture> t, float pixelsPerUnit, Vec3 at,
                        int order) {
        auto* o = world.createObject(name);
        o->transform().setLocalPosition(at);
        auto* r = o->addComponent<SpriteRenderer>();
        r->setSprite(Sprite::create(std::move(t), pixelsPerUnit));
        r->setSortingOrder(order);
        return r;
    }

    void fade(float a) {
        gradient->setColor({1, 1, 1, a});
        for (auto* d : dots) d->setColor({1, 1, 1, a});
        card->setColor({1, 0.5f, 0.8f, a});
        render->drawFrame();
    }

    World world;
    RenderSystem* render = nullptr;
    SpriteRenderer* ground = nullptr;
    SpriteRenderer* gradient = nullptr;
    SpriteRenderer* dots[4] = {};
    SpriteRenderer* card = nullptr;
    std::shared_ptr<Texture> dotsTexture;
};

bool sameFrame(const CurtainScreen& a, const CurtainScreen& b) {
    const Texture& x = a.render->framebuffer();
    const Texture& y = b.render->framebuffer();
    return x.width() == y.width() && x.height() == y.height() &&
           std::memcmp(x.data(), y.data(), sizeof(uint32_t) * x.width() * x.height()) == 0;
}

class SampledFade : public ::testing::TestWithParam<int> {};

TEST_P(SampledFade, EveryFrameOfAFadeIsTheFrameSampledAnew) {
    CurtainScreen kept(GetParam(), true), fresh(GetParam(), false);
    // Falling, held, lifting: the alphas a curtain goes through, white at the top.
    const float alphas[] = {0.05f, 0.1f, 0.23f, 0.37f, 0.5f, 0.61f, 0.77f, 0.9f, 1.f,
                            1.f,   1.f,  0.83f, 0.66f, 0.5f, 0.31f, 0.12f, 0.02f};
    for (float a : alphas) {
        kept.fade(a);
        fresh.fade(a);
        ASSERT_TRUE(sameFrame(kept, fresh)) << "alpha " << a;
    }
    // The gradient, four tiles and the card, made on the second frame and kept since.
    EXPECT_EQ(kept.render->sampledLayersMade(), 6u);
    EXPECT_GE(kept.render->drawsFromSamples(), 6u * 15);
    EXPECT_EQ(fresh.render->sampledLayersMade(), 0u);

    // Mid-fade the dots are painted anew and a tile moves: their samples are made again.
    for (CurtainScreen* s : {&kept, &fresh}) {
        s->dotsTexture->setPixel(40, 40, Color{0, 1, 0, 1});
        s->dots[1]->transform().setLocalPosition({6, -5, 0});
    }
    for (float a : {0.4f, 0.6f, 0.8f}) {
        kept.fade(a);
        fresh.fade(a);
        ASSERT_TRUE(sameFrame(kept, fresh)) << "alpha " << a;
    }
    EXPECT_EQ(kept.render->sampledLayersMade(), 10u);
    EXPECT_EQ(kept.render->damageCheckFailures(), 0u);
    EXPECT_GE(kept.render->damageChecks(), 19u);
}

TEST_P(SampledFade, StillLayersOverSomethingChangingBeneathAreDrawnFromTheirSamples) {
    // The curtain held still (opaque) while the ground pulses beneath it: every layer over the
    // ground is drawn again on each frame.
    CurtainScreen kept(GetParam(), true), fresh(GetParam(), false);
    for (int i = 1; i <= 5; ++i) {
        for (CurtainScreen* s : {&kept, &fresh}) {
            s->ground->setColor({1, 1 - 0.1f * i, 1, 1});
            s->render->drawFrame();
        }
        ASSERT_TRUE(sameFrame(kept, fresh)) << "frame " << i;
    }
    // The ground's tint changes: sampled at once. The six layers over it: on the second frame
    // they are drawn again (the first frame, drawn whole, is no sign of it).
    EXPECT_EQ(kept.render->sampledLayersMade(), 7u);
    EXPECT_EQ(kept.render->drawsFromSamples(), 5u + 6u * 4);

    // Something small moving beneath draws a little of them again: that makes no samples.
    CurtainScreen small(GetParam(), true);
    auto* dot = small.add("dot",
                          painted(8, 8,
                                  [](float, float) {
                                      return Color{1, 0, 0, 1};
                                  }),
                          10.f, {0, 0, 0}, 1);
    for (int i = 0; i < 6; ++i) {
        dot->transform().setLocalPosition({0.3f * i, 0, 0});
        small.render->drawFrame();
    }
    EXPECT_EQ(small.render->sampledLayersMade(), 0u);
    EXPECT_EQ(kept.render->damageCheckFailures() + small.render->damageCheckFailures(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Threads, SampledFade, ::testing::Values(1, 3));

TEST(SampledLayers, GoOnceTheLayerIsNoLongerDrawnSo) {
    CurtainScreen s(1, true);
    for (float a : {0.2f, 0.4f, 0.6f}) s.fade(a);
    const uint64_t used = s.render->drawsFromSamples();
    EXPECT_GT(used, 0u);
    // The curtain goes: nothing more is drawn from samples, and one coming back makes them anew.
    for (auto* d : s.dots) d->gameObject().setActive(false);
    s.gradient->gameObject().setActive(false);
    s.card->gameObject().setActive(false);
    s.render->drawFrame();
    EXPECT_EQ(s.render->drawsFromSamples(), used);
    s.gradient->gameObject().setActive(true);
    const uint64_t made = s.render->sampledLayersMade();
    for (float a : {0.3f, 0.5f}) s.fade(a);
    EXPECT_EQ(s.render->sampledLayersMade(), made + 1);  // the gradient alone
    EXPECT_EQ(s.render->damageCheckFailures(), 0u);
}

}  // namespace
