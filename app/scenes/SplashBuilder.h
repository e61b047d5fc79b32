#pragma once

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace Tamsel::Quillo14 {
class UguiSplash;
}

namespace Tamsel::Quillo14::scenes {

// The splash layer of the main scene, shown from the first frame (sorting order `order`):
//
//   CanvasSplash      UguiSplash
//     Sky, Logo, Mascot, LoadingMark
UguiSplash* BuildSplash(engine::Scene& scene, engine::Camera* ui, int order, bool japanese);

}  // namespace Tamsel::Quillo14::scenes
