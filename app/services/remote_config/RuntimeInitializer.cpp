/*
 * Creates the two service objects before the first scene and then reports start-up facts through
 * the analytics singleton. The templates must already be registered with the world, since
 * instantiation looks them up by name.
 */
#include "app/services/remote_config/RuntimeInitializer.h"

#include "app/services/analytics/FirebaseAnalyticsUtility.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Tamsel::Helper::Firebase {

void RuntimeInitializer::InitializeBeforeSceneLoad(engine::World& world) {
    engine::Log::info("Firebase RuntimeInitializer::InitializeBeforeSceneLoad() called.");
    // A missing template is logged by instantiate and skipped.
    for (const char* name : {"FirebaseAnalyticsUtility", "FirebaseRemoteConfigVariables"})
        world.instantiate(name, engine::Vec3{0, 0, 0}, name);
    // When the analytics object could not be created, the four reports are skipped and the launch
    // carries on.
    if (auto* analytics = FirebaseAnalyticsUtility::Instance()) {
        analytics->SetUserPropertyAppVersion();
        analytics->SetUserPropertyAspectRatio();
        analytics->SetUserPropertySinceFirstBoot();
        analytics->SetUserPropertyPlayTime();
    }
}

void RuntimeInitializer::InitializeAfterSceneLoad() {
    engine::Log::info("Firebase RuntimeInitializer::InitializeAfterSceneLoad() called.");
}

}  // namespace Tamsel::Helper::Firebase
