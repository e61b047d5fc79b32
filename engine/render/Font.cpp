#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>

#include "engine/core/Log.h"
#include "engine/image/Image.h"
#include "engine/render/LineBreak.h"

namespace engine {

namespace {

bool ensureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        Log::error("Font: SDL_ttf could not start: {}", TTF_GetError());
        return false;
    }
    return true;
}

std::map<std::pair<std::string, int>, std::shared_ptr<Font>>& cache() {
    static std::map<std::pair<std::string, int>, std::shared_ptr<Font>> fonts;
    return fonts;
}

TTF_Font* ttf(void* f) {
    return static_cast<TTF_Font*>(f);
}

int wrappedAlign(TextAlign a) {
    switch (a) {
        case TextAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_LEFT;
    }
}

uint8_t toByte(float v) {
    // Adding 0.5 before the cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. The clamp comes
    // first because casting a float outside the byte's range is undefined.
    return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

}  // namespace

std::shared_ptr<Font> Font::load(const std::string& path, int pixelSize) {
    pixelSize = std::max(pixelSize, 1);
    auto key = std::make_pair(path, pixelSize);
    auto& fonts = cache();
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    // Faces nobody holds any more (sizes tried while fitting a text) go once there are many:
    // each keeps its glyph caches.
    constexpr size_t kKeptFaces = 16;
    if (fonts.size() >= kKeptFaces)
        std::erase_if(fonts, [](const auto& entry) { return entry.second.use_count() == 1; });
    std::shared_ptr<Font> font(new Font(path, pixelSize));
    fonts.emplace(key, font);  // a missing font is cached too, so it logs once
    return font;
}

std::string Font::defaultPath() {
    return "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf";
}

std::string Font::boldPath() {
    static const std::string path = [] {
        const char* bold = "/usr/share/fonts/opentype/mplus/Mplus1-Bold.otf";
        std::error_code ec;
        return std::filesystem::exists(bold, ec) ? std::string(bold) : defaultPath();
    }();
    return path;
}

void Font::clearCache() {
    cache().clear();
}

Font::Font(std::string path, int size) : path_(std::move(path)), size_(size) {
    if (!ensureTtf()) return;
    font_ = TTF_OpenFont(path_.c_str(), size_);
    if (!font_) Log::warn("Font: cannot open \"{}\": {}", path_, TTF_GetError());
}

Font::~Font() {
    // The static cache may release fonts at program exit, after SDL_ttf has shut down; closing one
    // then would be invalid.
    if (font_ && TTF_WasInit()) TTF_CloseFont(ttf(font_));
}

int Font::lineHeight() const {
    return font_ ? TTF_FontLineSkip(ttf(font_)) : 0;
}

Vec2 Font::measure(const std::string& utf8, int wrapWidth) const {
    if (!font_ || utf8.empty()) return {};
    if (wrapWidth <= 0 && utf8.find('\n') == std::string::npos) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(ttf(font_), utf8.c_str(), &w, &h) != 0) return {};
        return {static_cast<float>(w), static_cast<float>(h)};
    }
    TextStyle style;
    style.wrapWidth = wrapWidth;
    Image img = render(utf8, style);
    return {static_cast<float>(img.width()), static_cast<float>(img.height())};
}

Image Font::render(const std::string& utf8, const TextStyle& style) const {
    if (!font_ || utf8.empty()) return {};
    TTF_Font* f = ttf(font_);
    TTF_SetFontWrappedAlign(f, wrappedAlign(style.align));
    const SDL_Color fg{toByte(style.color.r), toByte(style.color.g), toByte(style.color.b), 255};
    // Lines are broken here rather than by SDL_ttf, which breaks only at spaces: Japanese may
    // break between any two characters, within the kinsoku rules.
    std::string broken;
    const std::string* text = &utf8;
    if (style.wrapWidth > 0) {
        broken = LineBreak::wrap(utf8, style.wrapWidth, [f](std::string_view piece) {
            const std::string s(piece);
            int w = 0, h = 0;
            return TTF_SizeUTF8(f, s.c_str(), &w, &h) == 0 ? w : 0;
        });
        text = &broken;
    }
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text->c_str(), fg, 0);
    if (!s) return {};  // nothing to draw (only line breaks, or text SDL_ttf rejects)
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) {
        Log::warn("Font: cannot convert a rendered text: {}", SDL_GetError());
        return {};
    }
    Image out(rgba->w, rgba->h);
    const uint32_t alphaScale = toByte(style.color.a);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* src =
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        uint8_t* dst = out.row(y).data();
        std::memcpy(dst, src, static_cast<size_t>(rgba->w) * 4);
        if (alphaScale != 255)
            for (int x = 0; x < rgba->w; ++x)
                dst[x * 4 + 3] = static_cast<uint8_t>((dst[x * 4 + 3] * alphaScale + 127) / 255);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace engine
