/*
 * Registers the ad templates by name and creates the client object from one of them.
 * RegisterTemplates has to run before InitializeBeforeSceneLoad, which instantiates
 * "GoogleMobileAdsClient" by that name. The manager's template is only registered here, not
 * instantiated, and the after-load step just writes a log line.
 */
#include "app/services/ads/RuntimeInitializer.h"

#include "app/services/ads/GoogleMobileAdsClient.h"
#include "app/services/ads/GoogleMobileAdsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Tamsel::Helper::Ads {

void RuntimeInitializer::InitializeBeforeSceneLoad(engine::World& world) {
    engine::Log::info("Ads RuntimeInitializer::InitializeBeforeSceneLoad() called.");
    world.instantiate("GoogleMobileAdsClient", engine::Vec3{0, 0, 0}, "GoogleMobileAdsClient");
}

void RuntimeInitializer::InitializeAfterSceneLoad() {
    engine::Log::info("Ads RuntimeInitializer::InitializeAfterSceneLoad() called.");
}

void RuntimeInitializer::RegisterTemplates(engine::World& world) {
    world.registerTemplate("GoogleMobileAdsClient",
                           [](engine::GameObject& o) { o.addComponent<GoogleMobileAdsClient>(); });
    world.registerTemplate("GoogleMobileAdsManager",
                           [](engine::GameObject& o) { o.addComponent<GoogleMobileAdsManager>(); });
}

}  // namespace Tamsel::Helper::Ads
