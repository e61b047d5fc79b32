#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/World.h"
#include "engine/image/PngCodec.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessDisplay.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"

// A headless 540 × 960 screen (half the design) with a UI camera over a light game-like
// background, a canvas scaled to the design, and the tween manager set up as the app sets it:
// single tweens start by themselves, sequences wait for play().
struct RewardTest : ::testing::Test {
    engine::World world;
    engine::RenderSystem* render = nullptr;
    engine::TweenManager* tweens = nullptr;
    engine::GameObject* canvas = nullptr;

    void SetUp() override {
        render = world.addSystem<engine::RenderSystem>(
            world, std::make_unique<engine::HeadlessDisplay>(540, 960));
        render->setSkipUnseenFrames(true);
        tweens = &engine::TweenManager::of(world);
        tweens->init();
        world.addSystem<engine::ui::UiSystem>(world);
        auto* camObj = world.createObject("UI Camera");
        auto* camera = camObj->addComponent<engine::Camera>();
        camera->setCullingMask(0);
        camera->setBackgroundColor(engine::Color::rgb(150, 210, 245));
        canvas = world.createObject("Canvas");
        canvas->addComponent<engine::ui::Canvas>()->setWorldCamera(camera);
        canvas->addComponent<engine::ui::CanvasScaler>();
    }

    // Steps the virtual clock in frames of 1/60 s until `seconds` more have passed.
    void run(double seconds) { world.advance(static_cast<float>(seconds), 1.f / 60.f); }

    engine::Image screen() {
        world.step(0.f);
        return render->captureScreen();
    }
    // Saved beside the test binaries for a person to look at.
    static void save(const engine::Image& img, const std::string& name) {
        std::filesystem::path dir = std::filesystem::path(Q14_BIN_DIR) / "look";
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(engine::PngCodec::writeFile(img, dir / name));
    }
};
