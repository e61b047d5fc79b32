#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class World;
}

namespace sdk::ads {

class SdkCore;

struct ScreenInfo {
    float width = 1080;
    float height = 1920;
    engine::Rect safeArea{0, 0, 1080, 1920};
};

struct InitializationStatus {
    bool ok = false;
    std::string message;
};

// Our stand-in for the ad network's SDK entry point. Initialise it on the main thread of the
// world whose screen shows the ads; loads and events then run on the SDK's own threads (one for
// the network, one that raises events), and the ads' views are drawn above the app by an
// overlay canvas the SDK keeps in that world.
class MobileAds {
public:
    // Starts the SDK for an application id ("ca-app-pub-…~…"). The callback is raised on the
    // SDK's event thread. A second call only reports again.
    static void Initialize(const std::string& appId,
                           std::function<void(const InitializationStatus&)> done = {});
    static bool IsInitialized();
    static std::string ApplicationId();

    // Where creatives are fetched (http or https); empty: every load of a unit that is not one
    // of the network's samples fails. Set before loads start.
    static void SetAdServerAddress(const std::string& address);
    static std::string AdServerAddress();

    // Screen pixels per density-independent pixel of the device (1 when unknown).
    static float GetDeviceScale();
    static ScreenInfo Screen();

    // Ends the SDK: cancels loads in flight, drains and joins its threads, forgets the world.
    static void Shutdown();
    // Waits until the network and event threads have run everything posted so far (tests).
    static void FlushForTesting();

    // The running SDK (null before Initialize or after Shutdown).
    static std::shared_ptr<SdkCore> Core();
};

}  // namespace sdk::ads
