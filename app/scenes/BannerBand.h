#pragma once

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace Tamsel::Quillo14::scenes {

// The band below the fitted area, where the banner sits over its margin and the bottom inset: an
// invisible strip above every title and game canvas and below the curtain that keeps touches off
// what lies under the banner. The screen's ground shows through it until a banner covers it.
// Empty until the screen is fitted.
void BuildBannerBand(engine::Scene& scene, engine::Camera* uiCamera);

}  // namespace Tamsel::Quillo14::scenes
