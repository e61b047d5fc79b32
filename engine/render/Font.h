#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/image/Image.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    Color color = Color::white();
    // Alignment of the lines within the text block.
    TextAlign align = TextAlign::Left;
    // Lines wrap at this width in pixels (LineBreak: at spaces, or between Japanese characters
    // within the kinsoku rules); 0 wraps only at '\n'.
    int wrapWidth = 0;
};

// A TrueType font at one pixel size, rasterized with SDL_ttf. Fonts are loaded once per (path,
// size) and shared while someone holds them; of the sizes nobody holds, a few are kept. A font
// whose file is missing or unreadable logs and renders nothing. Main thread only.
class Font {
public:
    // Never null; check valid().
    static std::shared_ptr<Font> load(const std::string& path, int pixelSize);
    // The system's Japanese + Latin font (VL Gothic).
    static std::string defaultPath();
    static std::shared_ptr<Font> loadDefault(int pixelSize) {
        return load(defaultPath(), pixelSize);
    }
    // A real bold cut with the same Japanese + Latin coverage (M+ 1 Bold), for display texts;
    // the default face where it is not installed. isBold() tells which one it is.
    static std::string boldPath();
    static bool isBold(const std::string& path) { return path != defaultPath(); }
    // Frees every cached font (fonts still held elsewhere stay valid until released).
    static void clearCache();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool valid() const { return font_ != nullptr; }
    const std::string& path() const { return path_; }
    int pixelSize() const { return size_; }
    int lineHeight() const;

    // Size in pixels of the block render() would produce (0 × 0 for empty text).
    Vec2 measure(const std::string& utf8, int wrapWidth = 0) const;
    // UTF-8 text → straight-alpha RGBA image of the text block (glyph coverage in alpha, colour
    // from the style). Empty image for empty text or an invalid font.
    Image render(const std::string& utf8, const TextStyle& style = {}) const;

private:
    Font(std::string path, int size);
    std::string path_;
    int size_;
    void* font_ = nullptr;  // TTF_Font
};

}  // namespace engine
