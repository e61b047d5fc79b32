#pragma once
#include <memory>

#include "engine/device/DeviceProfile.h"

namespace engine {

class AudioSystem;
class Display;
class EventSystem;
class RenderSystem;
class World;

// The systems every run of the app has, as a run and the tests set them up.
struct EngineSystems {
    RenderSystem* render = nullptr;
    EventSystem* events = nullptr;
    AudioSystem* audio = nullptr;
};

// Adds, in this order: rendering (on `display`, or headless at the device's screen size when
// null), pointer input for the device's screen and density, Box2D and Bullet, tweens, audio (the
// SDL device in a window, the silent one headless or when `silent`), web requests and the UI.
EngineSystems installEngineSystems(World& world, const DeviceProfile& device,
                                   std::unique_ptr<Display> display = nullptr, bool silent = false);

}  // namespace engine
