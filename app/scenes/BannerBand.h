#pragma once

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace Tamsel::Quillo14::scenes {

// The band below the fitted area, where the banner sits over its margin and the bottom inset: a
// calm strip above every title and game canvas and below the curtain, so that nothing of a
// screen shows (or takes a touch) under the banner. Empty until the screen is fitted.
void BuildBannerBand(engine::Scene& scene, engine::Camera* uiCamera);

}  // namespace Tamsel::Quillo14::scenes
