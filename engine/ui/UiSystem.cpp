#include "engine/ui/UiSystem.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

UiSystem::UiSystem(World& world) : world_(world) {
    attach();
}

UiSystem::~UiSystem() {
    *alive_ = false;
}

UiSystem* UiSystem::of(World& world) {
    return world.system<UiSystem>();
}

void UiSystem::attach() {
    if (render_) return;
    render_ = world_.system<RenderSystem>();
    if (!render_) return;
    std::weak_ptr<bool> alive = alive_;
    render_->addPass([alive, this](RenderContext& ctx) {
        if (auto a = alive.lock(); a && *a) drawCanvases(ctx);
    });
}

void UiSystem::beginFrame(World&) {
    attach();
}

void UiSystem::afterLateUpdate(World&) {
    batches();
}

const std::vector<CanvasBatch>& UiSystem::batches() {
    if (rootsVersion_ != world_.structureVersion()) {
        roots_ = DrawOrder::rootCanvases(world_);
        rootsVersion_ = world_.structureVersion();
    }
    for (Canvas* c : roots_) c->refresh();
    if (batchesVersion_ != world_.structureVersion() || batchesLook_ != world_.lookVersion()) {
        batches_ = DrawOrder::collect(roots_);
        batchesVersion_ = world_.structureVersion();
        batchesLook_ = world_.lookVersion();
    }
    return batches_;
}

void UiSystem::drawCanvases(RenderContext& ctx) {
    for (const CanvasBatch& batch : batches()) {
        if (batch.root->eventCamera() != ctx.camera) continue;
        Affine2 canvasToPixels = batch.root->canvasToPixels(ctx.width, ctx.height);
        // Pixels per canvas unit of the canvas itself: texts render at this size, so a button's
        // scale tween stretches its label instead of rendering it anew every frame.
        float ppu = std::sqrt(std::fabs(canvasToPixels.determinant()));
        for (const DrawItem& item : batch.items) {
            GraphicDrawContext g{ctx.rasterizer,
                                 canvasToPixels * item.graphic->rectTransform().localToCanvas(),
                                 item.groupAlpha, ppu};
            item.graphic->draw(g);
        }
    }
}

}  // namespace engine::ui
