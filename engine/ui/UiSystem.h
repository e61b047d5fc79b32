#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/System.h"
#include "engine/ui/DrawOrder.h"

namespace engine {
class RenderSystem;
struct RenderContext;
class World;
}  // namespace engine

namespace engine::ui {

// Keeps the canvases laid out once a frame and draws them through the render system: for each
// camera, the canvases whose camera it is; in the overlay stage, the canvases without one.
// Canvases draw in ascending sorting order, graphics in hierarchy order, colour alpha times the
// canvas groups' alpha. Add it once per world: world.addSystem<UiSystem>(world); it hooks into
// the render system as soon as the world has one.
class UiSystem : public System {
public:
    explicit UiSystem(World& world);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static UiSystem* of(World& world);

    void beginFrame(World& world) override;
    void afterLateUpdate(World& world) override;

    // Draws the canvases that belong to ctx.camera into its target.
    void drawCanvases(RenderContext& ctx);
    // Every canvas batch in draw order (DrawOrder::collect), the root canvases laid out first.
    // Kept while the scene trees and the canvas groups stay as they were, so frames and pointer
    // raycasts do not walk the trees again.
    const std::vector<CanvasBatch>& batches();

private:
    void attach();

    World& world_;
    RenderSystem* render_ = nullptr;
    // The pass outlives this system inside the render system; it checks this flag first.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::vector<Canvas*> roots_;
    std::vector<CanvasBatch> batches_;
    uint64_t rootsVersion_ = 0, batchesVersion_ = 0, batchesLook_ = 0;
};

}  // namespace engine::ui
