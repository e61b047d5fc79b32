#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cstring>

#include "engine/core/TaskPool.h"
#include "engine/core/World.h"
#include "engine/image/Image.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameBase.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/HeadlessDisplay.h"
#include "engine/render/SampledLayers.h"
#include "engine/render/TextureRows.h"

namespace engine {

namespace {
// Rectangles of frames drawn but not shown yet kept apart, at most.
constexpr size_t kMostUnpresentedAreas = 64;
}  // namespace

RenderSystem::RenderSystem(World& world, std::unique_ptr<Display> display)
    : world_(world),
      display_(display ? std::move(display) : std::make_unique<HeadlessDisplay>(1080, 1920)),
      gatherer_(std::make_unique<FrameGatherer>()),
      threads_(std::clamp(TaskPool::usableCores(), 1, TaskPool::kMaxThreads)),
      frameDamage_(std::make_unique<FrameDamage>()),
      frameBase_(std::make_unique<FrameBase>()),
      sampledLayers_(std::make_unique<SampledLayers>()) {}

RenderSystem::~RenderSystem() = default;

void RenderSystem::setRenderThreads(int threads) {
    threads_ = std::max(threads, 1);
}

TaskPool* RenderSystem::pool(const Texture& target) const {
    if (threads_ <= 1 || !DrawList::wantsBands(target)) return nullptr;
    return &TaskPool::shared();
}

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
    // The camera's draws are recorded, then rasterized together in bands.
    DrawList list(pool(target), threads_ - 1);
    Rasterizer r(target, &list);
    if (camera.clearFlags() == CameraClearFlags::SolidColor) r.clear(camera.backgroundColor());
    gatherer_->drawWorld(camera, r);
    runPasses(&camera, r);
    r.flush();
}

void RenderSystem::drawScreenCamera(Camera& camera, Rasterizer& screen) {
    // Recorded into the frame's list, rasterized with the rest of the frame at its end.
    screen.resetClip();
    screen.setStencil(nullptr, StencilTest::None);
    if (camera.clearFlags() == CameraClearFlags::SolidColor) screen.clear(camera.backgroundColor());
    gatherer_->drawWorld(camera, screen, true);
    runPasses(&camera, screen);
}

void RenderSystem::setDamageTracking(bool on) {
    damageTracking_ = on;
    frameDamage_->invalidate();
}

double RenderSystem::secondsUntilDue(const World& world) const {
    return damage_.empty() || world.frameDueLater() ? kNothingDue : 0;
}

void RenderSystem::setKeepBase(bool on) {
    keepBase_ = on;
    frameBase_->invalidate();
}

void RenderSystem::setKeepSamples(bool on) {
    keepSamples_ = on;
    sampledLayers_->clear();
}

uint64_t RenderSystem::sampledLayersMade() const {
    return sampledLayers_->layersMade();
}

uint64_t RenderSystem::drawsFromSamples() const {
    return sampledLayers_->drawsFromSamples();
}

uint64_t RenderSystem::framesFromBase() const {
    return frameBase_->framesUsed();
}

uint64_t RenderSystem::basesMade() const {
    return frameBase_->picturesMade();
}

uint64_t RenderSystem::basesCopied() const {
    return frameBase_->picturesCopied();
}

void RenderSystem::render(World&) {
    if (skipUnseen_ && !display_->isVisible()) return;
    drawFrame();
    display_->presentAreas(framebuffer_, unpresented_, unpresentedAreas_);
    unpresented_.clear();
    unpresentedAreas_.clear();
}

void RenderSystem::finishFrame(DrawList& list) {
    const int w = framebuffer_.width(), h = framebuffer_.height();
    const RowSpans all{{0, h}};
    const RowSpans& changed = frameDamage_->compare(list.frame(), w, h);
    // Drawn in part already, or not by the list alone: no rows to go by.
    const bool whole = !damageTracking_ || list.drawnEarly() || list.drawnAtOnce();
    damage_ = whole ? all : changed;
    const std::vector<PixelRect> everything{{0, 0, w, h}};
    if (list.drawnAtOnce()) frameDamage_->invalidate();
    const bool check = damageCheck_ && !whole;
    if (check) {
        if (!checkTarget_) checkTarget_ = std::make_unique<Texture>();
        if (checkTarget_->width() != w || checkTarget_->height() != h) checkTarget_->resize(w, h);
        list.drawAllInto(*checkTarget_);
    }
    // Top layers changing over a still screen (a fade) start from the kept picture beneath.
    size_t kept = 0;
    if (whole || !keepBase_)
        frameBase_->invalidate();
    else
        kept = frameBase_->prepare(list, frameDamage_->samePrefix(), frameDamage_->areas(),
                                   framebuffer_, frameDamage_->lastIsPrefix());
    // Large layers drawn again with nothing but their tint changed (a fade, and what lies between
    // it and something moving beneath) blend what they sampled before.
    if (keepSamples_)
        sampledLayers_->attach(list, kept, whole ? everything : frameDamage_->areas(),
                               whole || frameDamage_->samePrefix() == 0, w, h, pool(framebuffer_),
                               threads_ - 1);
    list.finish(framebuffer_, whole ? everything : frameDamage_->areas(),
                kept > 0 ? &frameBase_->picture() : nullptr, kept);
    if (check) {
        ++damageChecks_;
        if (std::memcmp(checkTarget_->data(), framebuffer_.data(),
                        static_cast<size_t>(w) * h * sizeof(uint32_t)) != 0)
            ++damageCheckFailures_;
    }
    if (damage_.empty()) ++unchangedFrames_;
    addRows(unpresented_, damage_);
    const std::vector<PixelRect>& areas = whole ? everything : frameDamage_->areas();
    unpresentedAreas_.insert(unpresentedAreas_.end(), areas.begin(), areas.end());
    // Frames nobody was shown pile up their areas: past a few, the rows alone are as good.
    if (unpresentedAreas_.size() > kMostUnpresentedAreas) {
        unpresentedAreas_.clear();
        for (const RowSpan& r : unpresented_) unpresentedAreas_.push_back({0, r.y0, w, r.y1});
    }
}

void RenderSystem::drawScene(Rasterizer& screen) {
    gatherer_->gather(world_);
    // Copied: a pass may create or destroy cameras, which only counts from the next frame.
    const std::vector<Camera*> cameras = gatherer_->cameras();
    // The screen starts black, unless the first camera drawing on it clears it anyway.
    auto onScreen = std::find_if(cameras.begin(), cameras.end(),
                                 [](Camera* c) { return c->targetTexture() == nullptr; });
    if (onScreen == cameras.end() || (*onScreen)->clearFlags() != CameraClearFlags::SolidColor)
        screen.clear(Color::black());
    for (Camera* cam : cameras) {
        if (auto target = cam->targetTexture()) {  // held: the camera may drop it meanwhile
            drawCamera(*cam, *target);
        } else {
            drawScreenCamera(*cam, screen);
        }
    }
    screen.resetClip();
    runPasses(nullptr, screen);
}

void RenderSystem::drawFrame() {
    const int w = std::max(display_->drawWidth(), 1), h = std::max(display_->drawHeight(), 1);
    if (framebuffer_.width() != w || framebuffer_.height() != h) {
        framebuffer_.resize(w, h);
        frameDamage_->invalidate();
        frameBase_->invalidate();
    }
    DrawList screenList(pool(framebuffer_), threads_ - 1);
    screenList.keepFrame();
    Rasterizer screen(framebuffer_, &screenList);
    drawScene(screen);
    finishFrame(screenList);
    ++framesDrawn_;
}

Image RenderSystem::captureScreen() {
    const int w = display_->width(), h = display_->height();
    if (display_->drawWidth() == w && display_->drawHeight() == h) {
        drawFrame();
        return framebuffer_.toRgbImage();
    }
    // Frames are drawn at the window's size: the capture is a frame of its own, at the
    // screen's, drawn whole; the frames' damage tracking never sees it.
    if (w <= 0 || h <= 0) return Image(0, 0);
    if (!captureFrame_) captureFrame_ = std::make_unique<Texture>();
    if (captureFrame_->width() != w || captureFrame_->height() != h) captureFrame_->resize(w, h);
    {
        // The rasterizer flushes into the frame as it goes: both end before the frame does.
        DrawList list(pool(*captureFrame_), threads_ - 1);
        list.keepFrame();
        Rasterizer screen(*captureFrame_, &list);
        drawScene(screen);
        list.finish(*captureFrame_, {{0, 0, w, h}});
    }
    Image out = captureFrame_->toRgbImage();
    captureFrame_.reset();  // 10 MB nobody needs between captures
    return out;
}

void RenderSystem::renderCamera(Camera& camera, Texture& target) {
    if (target.empty()) return;
    gatherer_->gather(world_);
    drawCamera(camera, target);
}

Image RenderSystem::renderCameraToImage(Camera& camera, int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // The last capture's target, unless someone kept hold of it: it starts as a new one would.
    std::shared_ptr<Texture> target = std::move(captureTarget_);
    if (!target || target.use_count() != 1 || target->width() != width ||
        target->height() != height)
        target = Texture::create(width, height);
    else if (camera.clearFlags() != CameraClearFlags::SolidColor)
        target->fill(Color::clear());
    // Pointed at the target while it draws, so anything asking the camera its size sees it.
    std::shared_ptr<Texture> previous = camera.targetTexture();
    camera.setTargetTexture(target);
    renderCamera(camera, *target);
    camera.setTargetTexture(std::move(previous));

    Image out(width, height);
    struct Job {
        const Texture* texture;
        uint8_t* image;
        int height, bands;
    } job{target.get(), out.data(), height, 1};
    TaskPool* threads = pool(*target);
    if (threads && height >= 64) job.bands = std::min(threads_ - 1, threads->workers()) + 1;
    auto copyBand = [](void* context, int index) {
        const Job& j = *static_cast<const Job*>(context);
        copyRgbRows(*j.texture, j.height * index / j.bands, j.height * (index + 1) / j.bands,
                    j.image);
    };
    if (job.bands > 1)
        threads->run(job.bands, copyBand, &job, threads_ - 1);
    else if (height > 0)
        copyBand(&job, 0);
    captureTarget_ = std::move(target);
    return out;
}

}  // namespace engine
