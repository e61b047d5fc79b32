// Cost of the UI toolkit on a full-size screen: drawing a busy title layer, and one pointer
// raycast over several layers (what every touch pays).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessDisplay.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using namespace engine::ui;

namespace {

// `layers` canvases, each with a background, a 4 × 5 grid of buttons (image + label) and a
// title text. Only the last layer is visible; the others are faded out as hidden layers are.
struct Screen {
    // Systems are added before the objects, and the whole tree is built before the single step at
    // the end. Tests differ only in the number of layers they ask for.
    explicit Screen(int layers) {
        render =
            world.addSystem<RenderSystem>(world, std::make_unique<HeadlessDisplay>(1080, 2400));
        world.addSystem<UiSystem>(world);
        events = world.addSystem<EventSystem>(world);
        // Matches the display size, so pointer positions and drawn pixels share one coordinate
        // range.
        events->setScreenSize({1080, 2400});
        auto* cam = world.createObject("UICamera")->addComponent<Camera>();
        // A zero mask leaves this camera no world layers to draw; it is here for the canvases
        // attached to it below.
        cam->setCullingMask(0);
        auto tex = Texture::create(64, 64);
        tex->fill(Color::rgb(120, 200, 255));
        auto sprite = Sprite::create(tex);
        for (int l = 0; l < layers; ++l) {
            auto* obj = world.createObject("Layer" + std::to_string(l));
            auto* canvas = obj->addComponent<Canvas>();
            canvas->setWorldCamera(cam);
            canvas->setSortingOrder(l);
            obj->addComponent<CanvasScaler>();
            obj->addComponent<GraphicRaycaster>();
            // The last layer gets alpha 1 and the others 0. With six layers, 0 to 4 are hidden and
            // 5 shows; with one, layer 0 is the visible one.
            obj->addComponent<CanvasGroup>()->setAlpha(l + 1 == layers ? 1.f : 0.f);
            auto* bg = obj->createChild("Bg")->addComponent<ui::Image>();
            // Anchors on opposite corners plus a zero size delta stretch the background over its
            // whole parent.
            bg->rectTransform().setAnchors({0, 0}, {1, 1});
            bg->rectTransform().setSizeDelta({0, 0});
            bg->setColor(Color::rgb(255, 244, 214));
            for (int i = 0; i < 20; ++i) {
                auto* b = obj->createChild("Button" + std::to_string(i));
                auto& rt = RectTransform::of(*b);
                // Columns sit at x = -390, -130, 130 and 390, rows from y = 600 down to -440.
                // Button 7 is column 3, row 1, at (390, 340). A pitch of 260 with a size of 220
                // leaves gaps of 40.
                rt.setAnchoredPosition({-390.f + 260 * (i % 4), 600.f - 260 * (i / 4)});
                rt.setSizeDelta({220, 220});
                b->addComponent<ui::Image>()->setSprite(sprite);
                b->addComponent<Button>();
                auto* label = b->createChild("Label")->addComponent<Text>();
                label->rectTransform().setSizeDelta({220, 80});
                // Alternating labels put both Japanese and Latin glyphs in every layer.
                label->setText(i % 2 ? "あそぶ" : "Play");
                label->setFontSize(48);
                label->setAlignment(TextAnchor::MiddleCenter);
            }
            auto* title = obj->createChild("Title")->addComponent<Text>();
            title->rectTransform().setAnchoredPosition({0, 900});
            title->rectTransform().setSizeDelta({1000, 200});
            title->setText("いっしょに あそぼう！ Let's play!");
            title->setFontSize(64);
        }
        // Gives the new tree one update before a benchmark draws it or casts into it.
        world.step();
    }
    World world;
    RenderSystem* render = nullptr;
    EventSystem* events = nullptr;
};

// A single layer is also the last one, so everything built here is visible and drawn.
void BM_DrawTitleLayer(benchmark::State& state) {
    Screen s(1);
    s.render->drawFrame();  // glyphs rendered once, as in a running app
    for (auto _ : state) {
        s.render->drawFrame();
        benchmark::DoNotOptimize(s.render->framebuffer().data());
    }
}
BENCHMARK(BM_DrawTitleLayer)->Unit(benchmark::kMillisecond);

// Nothing is drawn in the loop, so the time is that of the hit test alone, including the work
// spent on the five faded layers.
void BM_RaycastSixLayers(benchmark::State& state) {
    Screen s(6);
    for (auto _ : state) {
        // The middle of the 1080 × 2400 screen, a point that every layer's stretched background
        // covers.
        auto hits = s.events->raycastAll({540, 1200});
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_RaycastSixLayers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
