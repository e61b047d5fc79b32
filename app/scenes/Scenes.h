#pragma once
#include <string>

namespace engine {
class Scene;
class World;
}  // namespace engine

namespace Tamsel::Quillo14 {

// The scene the app opens with; it is never unloaded.
inline constexpr const char* kMainSceneName = "Main";

// Registers the builders of every scene of the app: "Main", "Title" and the game scenes (one
// for each row of the GameCatalog).
void RegisterScenes(engine::World& world);

namespace scenes {
void BuildMainScene(engine::Scene& scene);
void BuildTitleScene(engine::Scene& scene);
}  // namespace scenes

}  // namespace Tamsel::Quillo14
