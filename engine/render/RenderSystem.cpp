#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/image/Image.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/HeadlessDisplay.h"

namespace engine {

RenderSystem::RenderSystem(World& world, std::unique_ptr<Display> display)
    : world_(world),
      display_(display ? std::move(display) : std::make_unique<HeadlessDisplay>(1080, 1920)),
      gatherer_(std::make_unique<FrameGatherer>()) {}

RenderSystem::~RenderSystem() = default;

int RenderSystem::addPass(Pass pass, int order) {
    int id = nextPassId_++;
    PassEntry e{id, order, std::move(pass)};
    auto at = std::upper_bound(passes_.begin(), passes_.end(), order,
                               [](int o, const PassEntry& p) { return o < p.order; });
    passes_.insert(at, std::move(e));
    return id;
}

void RenderSystem::removePass(int id) {
    std::erase_if(passes_, [id](const PassEntry& p) { return p.id == id; });
}

void RenderSystem::runPasses(Camera* camera, Rasterizer& r) {
    // A pass may add or remove passes; run the ones present when the stage began.
    std::vector<Pass> now;
    now.reserve(passes_.size());
    for (auto& p : passes_) now.push_back(p.fn);
    for (auto& fn : now) {
        r.resetClip();
        r.setStencil(nullptr, StencilTest::None);
        RenderContext ctx{world_, camera, r, r.width(), r.height()};
        fn(ctx);
    }
}

void RenderSystem::drawCamera(Camera& camera, Texture& target) {
    Rasterizer r(target);
    if (camera.clearFlags() == CameraClearFlags::SolidColor) r.clear(camera.backgroundColor());
    gatherer_->drawWorld(camera, r);
    runPasses(&camera, r);
}

void RenderSystem::render(World&) {
    if (skipUnseen_ && !display_->isVisible()) return;
    drawFrame();
    display_->present(framebuffer_);
}

void RenderSystem::drawFrame() {
    const int w = display_->width(), h = display_->height();
    if (framebuffer_.width() != w || framebuffer_.height() != h) framebuffer_.resize(w, h);
    Rasterizer screen(framebuffer_);
    screen.clear(Color::black());
    gatherer_->gather(world_);
    // Copied: a pass may create or destroy cameras, which only counts from the next frame.
    const std::vector<Camera*> cameras = gatherer_->cameras();
    for (Camera* cam : cameras) {
        if (auto target = cam->targetTexture()) {  // held: the camera may drop it meanwhile
            drawCamera(*cam, *target);
        } else {
            drawCamera(*cam, framebuffer_);
        }
    }
    runPasses(nullptr, screen);
    ++framesDrawn_;
}

Image RenderSystem::captureScreen() {
    drawFrame();
    return framebuffer_.toRgbImage();
}

void RenderSystem::renderCamera(Camera& camera, Texture& target) {
    if (target.empty()) return;
    gatherer_->gather(world_);
    drawCamera(camera, target);
}

Image RenderSystem::renderCameraToImage(Camera& camera, int width, int height) {
    auto target = Texture::create(std::max(width, 0), std::max(height, 0));
    // Pointed at the target while it draws, so anything asking the camera its size sees it.
    std::shared_ptr<Texture> previous = camera.targetTexture();
    camera.setTargetTexture(target);
    renderCamera(camera, *target);
    camera.setTargetTexture(std::move(previous));
    return target->toRgbImage();
}

}  // namespace engine
