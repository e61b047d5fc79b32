#pragma once
// Small drawing helpers the game art shares.
#include <memory>

#include "app/art/Painter.h"
#include "app/scenes/art/ArtLibrary.h"
#include "engine/core/Math.h"
#include "engine/image/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Tamsel::Quillo14::gameart {

// Every corner of the shape rounded off by r.
inline art::Shape rounded(const art::Shape& s, float r) {
    return art::grow(art::grow(s, -r), r);
}

// The whole image as a named sprite.
inline std::shared_ptr<engine::Sprite> toSprite(const engine::Image& img, engine::Vec2 pivot,
                                                float ppu, const char* name) {
    auto tex = engine::Texture::fromImage(img);
    tex->setName(name);
    return engine::Sprite::create(
        tex, {0, 0, static_cast<float>(img.width()), static_cast<float>(img.height())}, pivot, ppu,
        name);
}

// A fluffy cloud of size s standing on (x, y).
inline art::Shape cloud(float x, float y, float s) {
    art::Shape c =
        art::unite(art::circle(x, y, s), art::circle(x + s * 0.9f, y + s * 0.2f, s * 0.75f));
    c = art::unite(c, art::circle(x - s * 0.9f, y + s * 0.25f, s * 0.7f));
    return art::unite(c, art::roundRect(x - s * 1.5f, y, s * 3.1f, s * 0.75f, s * 0.37f));
}

}  // namespace Tamsel::Quillo14::gameart
