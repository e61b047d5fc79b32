#pragma once

namespace engine {
class World;
}

namespace Tamsel::Helper::Firebase {

// The start-up entry points of the remote-config and analytics services; the app's main runs
// each once per launch.
class RuntimeInitializer {
public:
    // Before the first scene loads: creates both service components from their templates
    // (see RegisterServiceTemplates) and reports the four start-up user properties.
    static void InitializeBeforeSceneLoad(engine::World& world);
    // After the first scene has loaded.
    static void InitializeAfterSceneLoad();
};

}  // namespace Tamsel::Helper::Firebase
