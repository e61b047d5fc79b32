#include "engine/runtime/SystemSetup.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/EventSystem.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Physics3D.h"
#include "engine/render/HeadlessDisplay.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"
#include "engine/web/WebRequestSystem.h"

namespace engine {

EngineSystems installEngineSystems(World& world, const DeviceProfile& device,
                                   std::unique_ptr<Display> display, bool silent) {
    EngineSystems s;
    const bool headless = !display;
    if (!display)
        display = std::make_unique<HeadlessDisplay>(device.screenWidth, device.screenHeight);
    s.render = world.addSystem<RenderSystem>(world, std::move(display));
    s.events = world.addSystem<EventSystem>(world);
    s.events->setScreenSize(
        {static_cast<float>(device.screenWidth), static_cast<float>(device.screenHeight)});
    s.events->setDensity(device.density * EventSystem::kReferenceDensity);
    world.addSystem<Physics2D>();
    world.addSystem<Physics3D>();
    world.addSystem<TweenManager>(&world);
    s.audio =
        world.addSystem<AudioSystem>(headless || silent ? AudioOutput::Null : AudioOutput::Device);
    world.addSystem<WebRequestSystem>(world);
    world.addSystem<ui::UiSystem>(world);
    return s;
}

}  // namespace engine
