#pragma once
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {
class Font;
class Texture;
}  // namespace engine

namespace engine::ui {

// Where a text block sits in its rect, and how its lines align.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Overflow, Truncate };

// A UTF-8 text (Japanese and Latin alike) in a TrueType font, drawn in its rect. Lines wrap at
// the rect's width (at spaces, or anywhere in Japanese) unless the horizontal overflow says
// otherwise; with vertical truncation, lines that do not fit the rect's height are left out.
// The glyphs are rendered at the size they show on the target and kept until the text, font,
// size, alignment or wrap width changes; the colour tints the cached glyphs.
class Text : public Graphic {
public:
    Text();
    ~Text() override;

    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }
    // Path of the font file; the system's Japanese-capable font by default.
    const std::string& font() const { return fontPath_; }
    void setFont(std::string path) { fontPath_ = std::move(path); }
    // In canvas units.
    int fontSize() const { return fontSize_; }
    void setFontSize(int size) { fontSize_ = size > 0 ? size : 1; }
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a) { alignment_ = a; }
    HorizontalWrapMode horizontalOverflow() const { return hWrap_; }
    void setHorizontalOverflow(HorizontalWrapMode m) { hWrap_ = m; }
    VerticalWrapMode verticalOverflow() const { return vWrap_; }
    void setVerticalOverflow(VerticalWrapMode m) { vWrap_ = m; }

    // How many times the glyphs were rendered (each text, size or wrap change costs one).
    int renderCount() const { return renders_; }
    // Height in pixels of the glyph block last rendered (0 before any). Only what can show is
    // rendered: the lines that fit a truncating rect, at most kMaxRenderPixels high or wide
    // otherwise, so a long text from outside costs what a screenful does.
    int renderedHeight() const;
    static constexpr int kMaxRenderPixels = 4096;

    void draw(const GraphicDrawContext& ctx) override;

private:
    struct Key {
        std::string text, font;
        int pixelSize = 0, wrap = 0, align = 0;
        int maxHeight = 0;  // pixels that can show; 0: up to kMaxRenderPixels
        bool operator==(const Key&) const = default;
    };
    const Texture* glyphs(const Key& key);

    std::string text_;
    std::string fontPath_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode hWrap_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode vWrap_ = VerticalWrapMode::Overflow;

    Key cached_;
    bool hasCache_ = false;
    std::shared_ptr<Texture> texture_;
    // The same text at the size drawn before (a capture at the screen's size between frames
    // drawn at a window's): kept so the two sizes do not render it anew each time.
    Key spare_;
    bool hasSpare_ = false;
    std::shared_ptr<Texture> spareTexture_;
    int spareLineHeight_ = 0;
    std::shared_ptr<Font> fontObj_;
    int lineHeight_ = 0;
    int renders_ = 0;
};

}  // namespace engine::ui
