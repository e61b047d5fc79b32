/*
 * Draws the image with the rasterizer's clip narrowed to another rect's area, then puts the
 * earlier clip back. The window rect goes from its own space to the canvas and on to target
 * pixels, and the box around its corners becomes the clip. With an empty or wholly clipped window
 * nothing is drawn and the clip stays untouched.
 */
#include "app/ui/ClippedImage.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Rasterizer.h"
#include "engine/ui/RectTransform.h"

namespace Tamsel::Quillo14 {

void ClippedImage::draw(const engine::ui::GraphicDrawContext& ctx) {
    engine::ui::RectTransform* window = clip.get();
    if (!window) {
        Image::draw(ctx);
        return;
    }
    // The window's rect in target pixels: through the canvas, from the window's own space.
    const engine::Affine2 windowToPixels =
        ctx.localToPixels * rectTransform().localToCanvas().inverse() * window->localToCanvas();
    const engine::Rect r = window->rect();
    const float x0 = r.x + inset, y0 = r.y + inset, x1 = r.xMax() - inset, y1 = r.yMax() - inset;
    // A 100 wide window with an inset of 50 has x0 equal to x1, so nothing is left to show.
    if (x1 <= x0 || y1 <= y0) return;
    // Under rotation any corner can be the outermost, so all four are measured. A turned window
    // clips to its upright bounding box.
    float lx = INFINITY, ly = INFINITY, hx = -INFINITY, hy = -INFINITY;
    for (engine::Vec2 corner : {engine::Vec2{x0, y0}, {x0, y1}, {x1, y0}, {x1, y1}}) {
        const engine::Vec2 p = windowToPixels.apply(corner);
        lx = std::min(lx, p.x);
        ly = std::min(ly, p.y);
        hx = std::max(hx, p.x);
        hy = std::max(hy, p.y);
    }
    // std::min and std::max keep the old bound when given NaN, so corners that are all NaN leave
    // the infinite start values to be caught here.
    if (!std::isfinite(lx) || !std::isfinite(ly) || !std::isfinite(hx) || !std::isfinite(hy))
        return;
    // Far beyond any target either way is as good as its edge.
    auto px = [](float v) { return static_cast<int>(std::lround(std::clamp(v, -1e6f, 1e6f))); };
    const engine::PixelRect saved = ctx.raster.clip();
    // Intersecting with the clip already in force keeps the image inside any outer clip as well.
    const engine::PixelRect inside = saved.intersect({px(lx), px(ly), px(hx), px(hy)});
    if (inside.empty()) return;
    ctx.raster.setClip(inside);
    Image::draw(ctx);
    ctx.raster.setClip(saved);
}

}  // namespace Tamsel::Quillo14
