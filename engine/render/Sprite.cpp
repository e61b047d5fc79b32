/*
 * Builds sprites whose rect lies inside their texture and converts that rect for top-first rows.
 * Both create() overloads end in the constructor, the one place where the rect is cut and a scale
 * of zero or less becomes 100. Without a texture the rect is empty, so the native size is zero.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit,
               std::string name)
    : texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      ppu_(pixelsPerUnit > 0 ? pixelsPerUnit : 100.f),
      name_(std::move(name)) {
    // A rect reaching outside the texture is cut to it, so sampling never leaves the pixels.
    if (texture_) {
        float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
        float x0 = std::clamp(rect_.x, 0.f, w), y0 = std::clamp(rect_.y, 0.f, h);
        // Clamping from x0 rather than 0 keeps the width from going negative. In a texture 100
        // wide, x 90 with width 30 becomes 90..100, and x 120 collapses to an empty rect at 100.
        float x1 = std::clamp(rect_.x + rect_.width, x0, w);
        float y1 = std::clamp(rect_.y + rect_.height, y0, h);
        rect_ = {x0, y0, x1 - x0, y1 - y0};
    } else {
        rect_ = {};
    }
}

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot,
                                       float pixelsPerUnit, std::string name) {
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit,
                                    std::move(name));
}

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, float pixelsPerUnit,
                                       std::string name) {
    Rect r{};
    if (texture)
        r = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return create(std::move(texture), r, {0.5f, 0.5f}, pixelsPerUnit, std::move(name));
}

Rect Sprite::textureRectTopLeft() const {
    float h = texture_ ? static_cast<float>(texture_->height()) : 0.f;
    // The rect's top edge becomes its y: with height 100, a rect at y 10 and 20 high starts at row
    // 70.
    return {rect_.x, h - rect_.y - rect_.height, rect_.width, rect_.height};
}

}  // namespace engine
