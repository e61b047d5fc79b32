#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Font.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// Anchors are numbered row by row, three to a row: value 5 is column 2, row 1, or middle right.
int column(TextAnchor a) {
    return static_cast<int>(a) % 3;
}  // 0 left, 1 centre, 2 right
int row(TextAnchor a) {
    return static_cast<int>(a) / 3;
}  // 0 upper, 1 middle, 2 lower

TextAlign lineAlign(TextAnchor a) {
    switch (column(a)) {
        case 1:
            return TextAlign::Center;
        case 2:
            return TextAlign::Right;
        default:
            return TextAlign::Left;
    }
}

// The start of `text` that holds everything its first `lines` lines can show, when no line
// holds more than `perLine` characters: cut after the last of those lines, whether it ends at a
// line break or is full.
std::string linesThatCanShow(const std::string& text, int lines, size_t perLine) {
    int line = 0;
    size_t onLine = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80) continue;  // inside a character
        if (c == '\n' || onLine == perLine) {
            if (++line == lines) return text.substr(0, i);
            onLine = 0;
            if (c == '\n') continue;
        }
        ++onLine;
    }
    return text;
}

}  // namespace

int Text::renderedHeight() const {
    return texture_ ? texture_->height() : 0;
}

Text::Text() : fontPath_(Font::defaultPath()) {}
Text::~Text() = default;

const Texture* Text::glyphs(const Key& key) {
    // An empty result (blank text, a missing font) is cached too, not retried every frame.
    if (hasCache_ && key == cached_) return texture_.get();
    if (hasSpare_ && key == spare_) {
        std::swap(cached_, spare_);
        std::swap(texture_, spareTexture_);
        std::swap(lineHeight_, spareLineHeight_);
        return texture_.get();
    }
    hasSpare_ = hasCache_ && cached_.text == key.text;
    if (hasSpare_) {
        spare_ = std::move(cached_);
        spareTexture_ = std::move(texture_);
        spareLineHeight_ = lineHeight_;
    } else {
        spareTexture_.reset();
    }
    cached_ = key;
    hasCache_ = true;
    texture_.reset();
    if (key.text.empty()) return nullptr;
    if (!fontObj_ || fontObj_->path() != key.font || fontObj_->pixelSize() != key.pixelSize)
        fontObj_ = Font::load(key.font, key.pixelSize);
    if (!fontObj_->valid()) return nullptr;
    TextStyle style;
    style.color = Color::white();  // the graphic's colour tints at draw time
    style.align = lineAlign(static_cast<TextAnchor>(key.align));
    style.wrapWidth = key.wrap;
    // Bounded before it is laid out: the lines that can show (and one more, so the last of
    // them wraps as in the whole text), each with at most the characters its width holds at
    // the narrowest advance a glyph of this size has.
    const int lineSkip = std::max(1, fontObj_->lineHeight());
    const int height =
        key.maxHeight > 0 ? std::min(key.maxHeight, kMaxRenderPixels) : kMaxRenderPixels;
    const int width = key.wrap > 0 ? std::min(key.wrap, kMaxRenderPixels) : kMaxRenderPixels;
    const size_t perLine = static_cast<size_t>(width / std::max(1, key.pixelSize / 5)) + 1;
    const std::string shown = linesThatCanShow(key.text, height / lineSkip + 2, perLine);
    engine::Image img = fontObj_->render(shown, style);
    ++renders_;
    lineHeight_ = fontObj_->lineHeight();
    if (img.width() <= 0 || img.height() <= 0) return nullptr;
    texture_ = Texture::fromImage(img);
    return texture_.get();
}

void Text::draw(const GraphicDrawContext& ctx) {
    Color c = drawColor(ctx.groupAlpha);
    if (c.a <= 0 || text_.empty()) return;
    const float ppu = ctx.pixelsPerUnit > 0 ? ctx.pixelsPerUnit : 1.f;
    Rect r = rectTransform().rect();
    Key key{text_, fontPath_, std::max(1, static_cast<int>(std::lround(fontSize_ * ppu))), 0,
            static_cast<int>(alignment_)};
    if (hWrap_ == HorizontalWrapMode::Wrap && r.width > 0)
        key.wrap = std::max(1, static_cast<int>(std::floor(r.width * ppu + 1e-3f)));
    if (vWrap_ == VerticalWrapMode::Truncate)
        key.maxHeight = std::max(1, static_cast<int>(std::ceil(r.height * ppu)));
    const Texture* tex = glyphs(key);
    if (!tex) return;

    Rect src{0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
    if (vWrap_ == VerticalWrapMode::Truncate && lineHeight_ > 0) {
        int lines = static_cast<int>(std::floor(r.height * ppu / lineHeight_ + 1e-3f));
        src.height = std::min(src.height, static_cast<float>(std::max(0, lines) * lineHeight_));
        if (src.height <= 0) return;
    }
    const float bw = src.width / ppu, bh = src.height / ppu;
    float left = r.x, top = r.yMax();
    if (column(alignment_) == 1) left = r.x + (r.width - bw) / 2;
    if (column(alignment_) == 2) left = r.xMax() - bw;
    if (row(alignment_) == 1) top = r.y + (r.height + bh) / 2;
    if (row(alignment_) == 2) top = r.y + bh;

    const Affine2& m = ctx.localToPixels;
    // Unrotated and shown at the size rendered: place the glyphs on whole pixels, so they stay
    // as crisp as the font rendered them.
    bool axisAligned = std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f;
    if (axisAligned && std::fabs(m.a - ppu) < 1e-3f * ppu && std::fabs(-m.d - ppu) < 1e-3f * ppu) {
        Vec2 p = m.apply({left, top});
        ctx.raster.drawTexture(*tex, src, Affine2::translate(std::round(p.x), std::round(p.y)), c);
        return;
    }
    Affine2 map = m * Affine2::translate(left, top) * Affine2::scale(1 / ppu, -1 / ppu);
    ctx.raster.drawTexture(*tex, src, map, c);
}

}  // namespace engine::ui
