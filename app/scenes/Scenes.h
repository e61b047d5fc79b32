#pragma once
#include <array>
#include <string>

namespace engine {
class Scene;
class World;
}  // namespace engine

namespace Tamsel::Quillo14 {

// The scene the app opens with; it is never unloaded.
inline constexpr const char* kMainSceneName = "Main";
inline constexpr std::array<const char*, 6> kGameSceneNames{"Game0101", "Game0102", "Game0201",
                                                            "Game0202", "Game0301", "Game0401"};

// Registers the builders of every scene of the app: "Main", "Title" and the game scenes.
void RegisterScenes(engine::World& world);

namespace scenes {
void BuildMainScene(engine::Scene& scene);
void BuildTitleScene(engine::Scene& scene);
}  // namespace scenes

}  // namespace Tamsel::Quillo14
