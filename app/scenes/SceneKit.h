#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace Tamsel::Quillo14::art {
class DeferredPictures;
}

namespace engine {
class Camera;
namespace ui {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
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
// The images under `root` that got stand-ins from `deferred` hold their pictures only while
// `layer` shows (null: while they are active); the recipes handed over are taken. Returns how
// to paint each of them (to paint them ahead, PicturesAhead).
std::vector<std::function<std::shared_ptr<engine::Sprite>()>> picturesWhileShown(
    engine::GameObject& root, art::DeferredPictures& deferred, engine::ui::CanvasGroup* layer);
// Anchors the rect to the parent's full rect.
void stretch(engine::ui::RectTransform& rt);
engine::ui::Image* image(engine::GameObject* parent, const std::string& name,
                         std::shared_ptr<engine::Sprite> sprite, engine::Vec2 pos,
                         engine::Vec2 size, engine::Vec2 anchor = {0.5f, 0.5f});
// An image that takes taps and calls `onClick`, with the press feedback below.
engine::GameObject* button(engine::GameObject* parent, const std::string& name,
                           std::shared_ptr<engine::Sprite> sprite, engine::Vec2 pos,
                           engine::Vec2 size, std::function<void()> onClick,
                           engine::Vec2 anchor = {0.5f, 0.5f});

// An image authored in Japanese (`img` shows the Japanese picture): its language adjuster
// shows the picture `english` draws on a device of another language, drawn only there, in
// the same rect. Returns `img`.
engine::ui::Image* withEnglish(engine::ui::Image* img,
                               std::function<std::shared_ptr<engine::Sprite>()> english);
// The same for the image on `obj` (a button made by `button`).
engine::GameObject* withEnglish(engine::GameObject* obj,
                                std::function<std::shared_ptr<engine::Sprite>()> english);

// A text authored in Japanese: its language adjuster shows `english` on a device of another
// language (an empty one, or the same words, adds none). Returns `text`.
engine::ui::Text* withEnglish(engine::ui::Text* text, const std::string& english);

// The press feedback of every button of the scenes: the press calls the object's
// ButtonAnimation, which squashes and darkens the button and runs `action` at once (the app's
// handlers play their own sounds, so its click is muted). Adds the button if the object has none.
engine::GameObject* pressFeedback(engine::GameObject* obj, std::function<void()> action);

}  // namespace Tamsel::Quillo14::scenes
