#pragma once

namespace engine {

class World;

// Adds the systems every run has besides input, physics and rendering: tweens, audio, and the
// UI drawing and raycasting. Tests that want a full engine world call it too.
void installEngineSystems(World& world, bool headless);

}  // namespace engine
