// The conversions between textures and engine/image pictures.
#include "engine/image/Image.h"
#include "engine/render/PixelOps.h"
#include "engine/render/Texture.h"

namespace engine {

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
    uint8_t* d = out.data();
    for (size_t i = 0; i < pixels_.size(); ++i) {
        const uint32_t p = pixels_[i];
        d[i * 4 + 0] = static_cast<uint8_t>(px::red(p));
        d[i * 4 + 1] = static_cast<uint8_t>(px::green(p));
        d[i * 4 + 2] = static_cast<uint8_t>(px::blue(p));
        d[i * 4 + 3] = 255;
    }
    return out;
}

}  // namespace engine
