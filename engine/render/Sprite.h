#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// A rectangle of a texture shown in the world: rect in texture pixels (origin at the texture's
// BOTTOM-left corner, as the usual engines count), pivot normalised within the rect ((0, 0)
// bottom-left, (0.5, 0.5) centre), and pixels per world unit.
class Sprite {
public:
    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = 100.f, std::string name = {});
    static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture, Rect rect,
                                          Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.f,
                                          std::string name = {});
    // A sprite over the whole texture.
    static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture,
                                          float pixelsPerUnit = 100.f, std::string name = {});

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    Vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return ppu_; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // Size in world units (rect size ÷ pixels per unit).
    Vec2 nativeSize() const { return {rect_.width / ppu_, rect_.height / ppu_}; }
    // The rect in texture pixels with the origin at the TOP-left (the rasterizer's rows).
    Rect textureRectTopLeft() const;

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vec2 pivot_;
    float ppu_;
    std::string name_;
};

}  // namespace engine
