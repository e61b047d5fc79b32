/*
 * Gets the app past a full-screen ad with two pointer events spread over two frames. One call
 * presses at the centre of the layer's close button, a later one releases there, and pressed_
 * carries that state between them. Without a presenting ad nothing is sent.
 */
#include "app/autoplay/AdCloser.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/EventSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "sdk/ads/AdViewLayer.h"

namespace Tamsel::Quillo14 {
namespace {
sdk::ads::AdViewLayer* layerOf(engine::Runtime& runtime) {
    auto* obj = runtime.world().find("AdNetworkViews");
    return obj ? obj->getComponent<sdk::ads::AdViewLayer>() : nullptr;
}
}  // namespace

bool AdCloser::covering(engine::Runtime& runtime) {
    auto* layer = layerOf(runtime);
    return layer && layer->presenting();
}

bool AdCloser::beforeFrame(engine::Runtime& runtime) {
    auto* layer = layerOf(runtime);
    if (!layer || !layer->presenting()) {
        // The ad may go away between down and up, so the next one has to begin with a fresh press.
        pressed_ = false;
        return false;
    }
    engine::GameObject* close = layer->closeButton();
    if (!close) return true;  // not offered yet: wait, like a person would
    engine::Vec2 at = engine::ui::RectTransform::of(*close).screenCenter();
    if (!pressed_) {
        runtime.events().down(0, at, engine::PointerButton::Touch);
        pressed_ = true;
    } else {
        runtime.events().up(0, at);
        pressed_ = false;
        ++closed_;
        std::fprintf(stderr, "autoplay: closed an interstitial\n");
    }
    return true;
}

}  // namespace Tamsel::Quillo14
