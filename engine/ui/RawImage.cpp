/*
 * Shows a texture, or the part of it chosen by the uv rect, stretched over the object's rect. The
 * texture comes from setTexture() or is built from frames by setFrame(), and a flag records which,
 * so that only a frame texture is updated in place.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/Rasterizer.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void RawImage::setTexture(std::shared_ptr<Texture> t) {
    texture_ = std::move(t);
    frameTexture_ = false;
}

void RawImage::setFrame(const engine::Image& frame) {
    if (texture_ && frameTexture_) {
        texture_->update(frame);
        return;
    }
    texture_ = Texture::fromImage(frame);
    frameTexture_ = true;
}

void RawImage::setNativeSize() {
    if (!texture_ || texture_->empty()) return;
    RectTransform& rt = rectTransform();
    rt.setAnchorMax(rt.anchorMin());
    rt.setSizeDelta({texture_->width() * uv_.width, texture_->height() * uv_.height});
}

void RawImage::draw(const GraphicDrawContext& ctx) {
    Color c = drawColor(ctx.groupAlpha);
    if (c.a <= 0) return;
    Rect r = rectTransform().rect();
    if (r.width <= 0 || r.height <= 0) return;
    if (!texture_ || texture_->empty()) {
        ctx.raster.fillQuad(
            ctx.localToPixels * Affine2::translate(r.x, r.y) * Affine2::scale(r.width, r.height),
            c);
        return;
    }
    const float w = static_cast<float>(texture_->width()),
                h = static_cast<float>(texture_->height());
    // Flips v, since source rows count from the top. For a texture 100 high, uv y = 0 with height
    // 0.5 gives src.y = 50, the lower half.
    Rect src{uv_.x * w, (1 - uv_.y - uv_.height) * h, uv_.width * w, uv_.height * h};
    if (src.width <= 0 || src.height <= 0) return;
    Affine2 map = ctx.localToPixels * Affine2::translate(r.x, r.yMax()) *
                  Affine2::scale(r.width / src.width, -r.height / src.height);
    ctx.raster.drawTexture(*texture_, src, map, c);
}

}  // namespace engine::ui
