#pragma once

namespace engine {
class World;
}

namespace Tamsel::Helper::Ads {

// The ad client's start-up entry points; the app's main runs them once per launch.
class RuntimeInitializer {
public:
    // Instantiates the template "GoogleMobileAdsClient" at the origin, named after it.
    static void InitializeBeforeSceneLoad(engine::World& world);
    static void InitializeAfterSceneLoad();
    // The templates "GoogleMobileAdsClient" and "GoogleMobileAdsManager", one object each
    // carrying the client or the adapter.
    static void RegisterTemplates(engine::World& world);
};

}  // namespace Tamsel::Helper::Ads
