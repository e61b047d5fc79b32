#pragma once
#include <functional>

namespace engine {
class World;
}

namespace Tamsel::Helper::ATTDialog {

// The bridge to the platform's tracking-permission request. Only iOS (`engine::Platform::iOS`) has
// one; elsewhere nothing is asked and nothing is reported.
class ATTPlatformUtility {
public:
    static bool HasTrackingPrompt();
    // The platform's status code (0 not determined … 3 authorised); -1 without a prompt.
    static int GetStatus();
    // Asks the platform; `done` gets its status code on the main thread of `world`, on a later
    // frame. Without a prompt on this platform, nothing happens.
    static void RequestAuthorization(engine::World& world, std::function<void(int)> done);
    // The operating system's version number; 0 off iOS.
    static float IOSVersion();
};

}  // namespace Tamsel::Helper::ATTDialog
