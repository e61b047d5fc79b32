/*
 * Draws a sprite, or a plain colour when there is no usable texture, into the object's rect. Sizes
 * come from the rect transform, optionally narrowed to the sprite's proportions, and the context's
 * matrix carries the result to target pixels.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/render/Rasterizer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

float referencePixelsPerUnit(const Canvas* canvas) {
    if (!canvas) return 100.f;
    const Canvas* root = canvas->rootCanvas();
    if (auto* s = root->gameObject().getComponent<CanvasScaler>())
        return s->referencePixelsPerUnit();
    return 100.f;
}

}  // namespace

Vec2 Image::nativeSize() const {
    if (!sprite_) return {};
    // With a reference of 100, a sprite 200 pixels wide at 200 pixels per unit comes out 100
    // canvas units wide.
    float k = referencePixelsPerUnit(canvas()) / sprite_->pixelsPerUnit();
    return {sprite_->rect().width * k, sprite_->rect().height * k};
}

void Image::setNativeSize() {
    if (!sprite_) return;
    RectTransform& rt = rectTransform();
    // Joining the anchors removes the parent's share of the size, so the size delta alone is the
    // rect's size.
    rt.setAnchorMax(rt.anchorMin());
    rt.setSizeDelta(nativeSize());
}

Rect Image::drawRect() const {
    RectTransform& rt = rectTransform();
    Rect r = rt.rect();
    if (!preserveAspect_ || !sprite_ || sprite_->rect().height <= 0 || r.height <= 0) return r;
    float spriteRatio = sprite_->rect().width / sprite_->rect().height;
    float rectRatio = r.width / r.height;
    Vec2 pivot = rt.pivot();
    // The rect is relatively wider than the sprite, so height limits. A 200 × 100 rect with a
    // square sprite gives w = 100, and a pivot of 0.5 shifts x by 50.
    if (rectRatio > spriteRatio) {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    } else {
        float h = spriteRatio > 0 ? r.width / spriteRatio : r.height;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    }
    return r;
}

void Image::draw(const GraphicDrawContext& ctx) {
    Color c = drawColor(ctx.groupAlpha);
    if (c.a <= 0) return;
    Rect r = drawRect();
    if (r.width <= 0 || r.height <= 0) return;
    if (!sprite_ || !sprite_->texture() || sprite_->texture()->empty()) {
        ctx.raster.fillQuad(
            ctx.localToPixels * Affine2::translate(r.x, r.y) * Affine2::scale(r.width, r.height),
            c);
        return;
    }
    Rect src = sprite_->textureRectTopLeft();
    if (src.width <= 0 || src.height <= 0) return;
    // Source pixels run down from the top-left corner; the rect's space runs up.
    Affine2 map = ctx.localToPixels * Affine2::translate(r.x, r.yMax()) *
                  Affine2::scale(r.width / src.width, -r.height / src.height);
    ctx.raster.drawTexture(*sprite_->texture(), src, map, c);
}

}  // namespace engine::ui
