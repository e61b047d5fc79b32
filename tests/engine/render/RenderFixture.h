#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessDisplay.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

// A headless world with a render system and a main camera at the origin. The default screen is
// small (60 × 100, 10 pixels per world unit with orthographic size 5) so probes are easy to
// reason about: world (x, y) is pixel column 30 + 10x, row 50 − 10y.
class RenderFixture : public ::testing::Test {
protected:
    explicit RenderFixture(int w = 60, int h = 100) {
        render = world.addSystem<engine::RenderSystem>(
            world, std::make_unique<engine::HeadlessDisplay>(w, h));
        camObj = world.createObject("Main Camera");
        camObj->transform().setLocalPosition({0, 0, -10});
        camera = camObj->addComponent<engine::Camera>();
        camera->setOrthographicSize(h / 20.f);
        camera->setBackgroundColor(engine::Color::black());
    }

    static std::shared_ptr<engine::Texture> solid(int w, int h, engine::Color c) {
        auto t = engine::Texture::create(w, h);
        t->fill(c);
        return t;
    }
    // A sprite of w × h pixels at 10 pixels per unit, pivot at its centre.
    static std::shared_ptr<engine::Sprite> solidSprite(int w, int h, engine::Color c) {
        return engine::Sprite::create(solid(w, h, c), 10.f);
    }

    engine::SpriteRenderer* addSprite(const char* name, std::shared_ptr<engine::Sprite> sprite,
                                      engine::Vec3 pos, int order = 0,
                                      engine::GameObject* parent = nullptr) {
        auto* obj = world.createObject(name, parent);
        obj->transform().setLocalPosition(pos);
        auto* r = obj->addComponent<engine::SpriteRenderer>();
        r->setSprite(std::move(sprite));
        r->setSortingOrder(order);
        return r;
    }

    // The colour of the framebuffer where a world point lands.
    engine::Color probe(engine::Vec2 worldPoint) const {
        engine::Vec3 s = camera->worldToScreenPoint({worldPoint.x, worldPoint.y, 0});
        const auto& fb = render->framebuffer();
        return fb.pixel(static_cast<int>(s.x), fb.height() - 1 - static_cast<int>(s.y));
    }
    engine::Color drawAndProbe(engine::Vec2 worldPoint) {
        render->drawFrame();
        return probe(worldPoint);
    }

    engine::World world;
    engine::RenderSystem* render = nullptr;
    engine::GameObject* camObj = nullptr;
    engine::Camera* camera = nullptr;
};

// Colour equality within one 8-bit step per channel.
inline ::testing::AssertionResult near(engine::Color a, engine::Color b, float tol = 1.5f / 255) {
    auto d = [](float x, float y) { return x > y ? x - y : y - x; };
    if (d(a.r, b.r) <= tol && d(a.g, b.g) <= tol && d(a.b, b.b) <= tol && d(a.a, b.a) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.r * 255 << "," << a.g * 255 << "," << a.b * 255 << "," << a.a * 255
           << ") vs (" << b.r * 255 << "," << b.g * 255 << "," << b.b * 255 << "," << b.a * 255
           << ")";
}
#define EXPECT_COLOR(a, b) EXPECT_TRUE(near((a), (b)))
