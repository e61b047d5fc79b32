#pragma once
#include <memory>

#include "engine/core/System.h"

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
    static void drawCanvases(RenderContext& ctx);

private:
    void attach();

    World& world_;
    RenderSystem* render_ = nullptr;
    // The pass outlives this system inside the render system; it checks this flag first.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine::ui
