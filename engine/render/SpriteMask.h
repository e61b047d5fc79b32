#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Affine2.h"
#include "engine/render/Sprite.h"

namespace engine {

// An invisible sprite that marks an area: its pixels whose alpha is above alphaCutoff count as
// inside (cutoff 0: every non-transparent pixel; cutoff 1: nothing). It reaches the renderers
// with a mask interaction that lie in the same SortingGroup as the mask (nearest group); a mask
// outside any group is global and reaches every masked renderer of the camera. The area seen by
// a renderer is the union of the masks that reach it.
class SpriteMask : public Component {
public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    float alphaCutoff() const { return alphaCutoff_; }
    void setAlphaCutoff(float c) { alphaCutoff_ = c; }
    // Culling layer, as for sprite renderers.
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }

    // The unit square [0, 1]² of the mask's quad (the sprite at its native size, (0, 0) its
    // bottom-left corner) → world.
    Affine2 localToWorld() const;

private:
    std::shared_ptr<Sprite> sprite_;
    float alphaCutoff_ = 0.2f;
    int layer_ = 0;
};

}  // namespace engine
