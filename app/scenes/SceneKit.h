#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {
class Camera;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace Tamsel::Quillo14::scenes {

// Small builders shared by the scene builders. Positions and sizes are canvas units of the
// 1080 × 1920 design, relative to the anchor point.

// A screen-space canvas drawn by `camera` (may be null: set later), scaled so the whole
// 1080 × 1920 design stays visible on any screen, with a raycaster.
engine::GameObject* rootCanvas(engine::GameObject* obj, engine::Camera* camera, int sortingOrder);
// A full-screen layer nested in a canvas: canvas, canvas group and raycaster (add the
// UguiCanvas component to it).
engine::GameObject* layer(engine::GameObject* parent, const std::string& name);
// Anchors the rect to the parent's full rect.
void stretch(engine::ui::RectTransform& rt);
engine::ui::Image* image(engine::GameObject* parent, const std::string& name,
                         std::shared_ptr<engine::Sprite> sprite, engine::Vec2 pos,
                         engine::Vec2 size, engine::Vec2 anchor = {0.5f, 0.5f});
// An image that takes taps and calls `onClick`.
engine::GameObject* button(engine::GameObject* parent, const std::string& name,
                           std::shared_ptr<engine::Sprite> sprite, engine::Vec2 pos,
                           engine::Vec2 size, std::function<void()> onClick,
                           engine::Vec2 anchor = {0.5f, 0.5f});

}  // namespace Tamsel::Quillo14::scenes
