// The conversions between textures and engine/image pictures.
#include <cstring>

#include "engine/image/Image.h"
#include "engine/render/PixelOps.h"
#include "engine/render/PixelSimd.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureRows.h"

namespace engine {

void copyXrgbRows(const Texture& t, int y0, int y1, uint32_t* out, int pitch, bool alpha) {
    // The texel's red and blue bytes change places; green stays, alpha stays or goes.
    const int w = t.width();
    const uint32_t keep = alpha ? 0xff00ff00u : 0x0000ff00u;
    for (int y = y0; y < y1; ++y) {
        const uint32_t* src = t.data() + static_cast<size_t>(y) * w;
        uint32_t* dst = out + static_cast<size_t>(y) * pitch;
        int x = 0;
#if defined(Q14_RENDER_SSE2)
        const __m128i kept = _mm_set1_epi32(static_cast<int>(keep));
        const __m128i byte = _mm_set1_epi32(0xff);
        for (; x + 4 <= w; x += 4) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
            const __m128i red = _mm_slli_epi32(_mm_and_si128(v, byte), 16);
            const __m128i blue = _mm_and_si128(_mm_srli_epi32(v, 16), byte);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x),
                             _mm_or_si128(_mm_and_si128(v, kept), _mm_or_si128(red, blue)));
        }
#endif
        for (; x < w; ++x) {
            const uint32_t p = src[x];
            dst[x] = (p & keep) | ((p & 0xffu) << 16) | ((p >> 16) & 0xffu);
        }
    }
}

void copyRgbRows(const Texture& t, int y0, int y1, uint8_t* image) {
    // Premultiplied bytes are the colour over black; the same byte order as the image's, so a
    // pixel is its texel with alpha forced to 255 (four pixels a step where the words allow).
    const size_t begin = static_cast<size_t>(y0) * t.width(),
                 end = static_cast<size_t>(y1) * t.width();
    const uint32_t* src = t.data();
    size_t i = begin;
#if defined(Q14_RENDER_SSE2)
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
    for (; i + 4 <= end; i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(image + i * 4), _mm_or_si128(v, opaque));
    }
#endif
    for (; i < end; ++i) {
        const uint32_t p = src[i] | 0xff000000u;
        std::memcpy(image + i * 4, &p, 4);
    }
}

std::shared_ptr<Texture> Texture::fromImage(const Image& image) {
    auto t = std::make_shared<Texture>();
    t->update(image);
    return t;
}

void Texture::update(const Image& image) {
    updateRgba(image.width(), image.height(), image.empty() ? nullptr : image.data());
}

Image Texture::toImage() const {
    Image out(width_, height_);
    uint8_t* d = out.data();
    for (size_t i = 0; i < pixels_.size(); ++i) px::unpremultiply(pixels_[i], d + i * 4);
    return out;
}

Image Texture::toRgbImage() const {
    Image out(width_, height_);
    copyRgbRows(*this, 0, height_, out.data());
    return out;
}

}  // namespace engine
