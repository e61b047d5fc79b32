#pragma once
#include <memory>

#include "engine/audio/FrameSink.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A texture drawn into the rect (decoded pictures, video frames), tinted by the colour. uvRect
// picks the part shown, normalised, origin at the texture's bottom-left. As a frame sink it
// shows the frames of a clip player: each frame goes into a texture of its own, so a texture
// set from outside is replaced, never written over.
class RawImage : public Graphic, public FrameSink {
public:
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<Texture> t);
    void setFrame(const engine::Image& frame) override;
    Rect uvRect() const { return uv_; }
    void setUvRect(Rect r) { uv_ = r; }

    // Sizes the rect to the shown part of the texture, in pixels.
    void setNativeSize();

    void draw(const GraphicDrawContext& ctx) override;

private:
    std::shared_ptr<Texture> texture_;
    bool frameTexture_ = false;  // texture_ was made here for frames
    Rect uv_{0, 0, 1, 1};
};

}  // namespace engine::ui
