#include "engine/runtime/SystemSetup.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"
#include "engine/web/WebRequestSystem.h"

namespace engine {

void installEngineSystems(World& world, bool headless) {
    world.addSystem<AudioSystem>(headless ? AudioOutput::Null : AudioOutput::Device);
    world.addSystem<TweenManager>(&world);
    world.addSystem<WebRequestSystem>(world);
    world.addSystem<ui::UiSystem>(world);
}

}  // namespace engine
