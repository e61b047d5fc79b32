#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessDisplay.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

// A headless world of the given screen size with a UI camera (black background, draws no world
// sprites), the UI system and the event system.
class UiWorld {
public:
    explicit UiWorld(int width = 1080, int height = 1920) {
        render = world.addSystem<engine::RenderSystem>(
            world, std::make_unique<engine::HeadlessDisplay>(width, height));
        // Frames are drawn only when a test captures one: stepping stays cheap.
        render->setSkipUnseenFrames(true);
        ui = world.addSystem<engine::ui::UiSystem>(world);
        events = world.addSystem<engine::EventSystem>(world);
        events->setScreenSize({static_cast<float>(width), static_cast<float>(height)});
        auto* camObj = world.createObject("UICamera");
        camera = camObj->addComponent<engine::Camera>();
        camera->setCullingMask(0);
        camera->setBackgroundColor(engine::Color::black());
    }

    // A camera canvas scaled to the 1080 × 1920 design, with a raycaster.
    engine::ui::Canvas* canvas(const std::string& name, int sortingOrder = 0) {
        auto* obj = world.createObject(name);
        auto* c = obj->addComponent<engine::ui::Canvas>();
        c->setWorldCamera(camera);
        c->setSortingOrder(sortingOrder);
        obj->addComponent<engine::ui::CanvasScaler>();
        obj->addComponent<engine::ui::GraphicRaycaster>();
        return c;
    }

    // A child with a rect transform at (x, y) from the parent's centre, size w × h.
    static engine::GameObject* box(engine::GameObject* parent, const std::string& name, float x,
                                   float y, float w, float h) {
        auto* obj = parent->createChild(name);
        auto& rt = engine::ui::RectTransform::of(*obj);
        rt.setAnchoredPosition({x, y});
        rt.setSizeDelta({w, h});
        return obj;
    }

    static engine::ui::Image* image(engine::GameObject* parent, const std::string& name, float x,
                                    float y, float w, float h,
                                    engine::Color color = engine::Color::white()) {
        auto* img = box(parent, name, x, y, w, h)->addComponent<engine::ui::Image>();
        img->setColor(color);
        return img;
    }

    engine::World world;
    engine::RenderSystem* render = nullptr;
    engine::ui::UiSystem* ui = nullptr;
    engine::EventSystem* events = nullptr;
    engine::Camera* camera = nullptr;
};
