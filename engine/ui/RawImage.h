#pragma once
#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A texture drawn into the rect (decoded pictures, video frames), tinted by the colour. uvRect
// picks the part shown, normalised, origin at the texture's bottom-left.
class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }
    Rect uvRect() const { return uv_; }
    void setUvRect(Rect r) { uv_ = r; }

    // Sizes the rect to the shown part of the texture, in pixels.
    void setNativeSize();

    void draw(const GraphicDrawContext& ctx) override;

private:
    std::shared_ptr<Texture> texture_;
    Rect uv_{0, 0, 1, 1};
};

}  // namespace engine::ui
