/*
 * Builds the analytics and remote-config clients from the build's settings and installs each one
 * process-wide through its class's static install. Shutdown installs null in their place.
 * Registering the templates creates no service by itself: each template only holds the recipe that
 * adds a component once the world instantiates it by name.
 */
#include "app/services/remote_config/FirebaseServices.h"

#include "app/core/BuildConfig.h"
#include "app/services/analytics/AnalyticsDump.h"
#include "app/services/analytics/FirebaseAnalyticsUtility.h"
#include "app/services/remote_config/FirebaseRemoteConfigVariables.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/FileSystem.h"
#include "sdk/analytics/AnalyticsClient.h"
#include "sdk/remote_config/RemoteConfigClient.h"

namespace Tamsel::Helper::Firebase {

void InstallServiceClients(const Tamsel::Quillo14::BuildConfig& config,
                           const std::filesystem::path& dataDir) {
    // The folder comes first because both clients are then given storage paths derived from it.
    engine::FileSystem::createDirectory(dataDir);
    sdk::analytics::AnalyticsClient::install(
        std::make_unique<sdk::analytics::AnalyticsClient>(AnalyticsStorePath(dataDir).string()));

    sdk::remote_config::RemoteConfigOptions options;
    options.address = config.remoteConfigAddress;
    options.storageFile = dataDir / sdk::remote_config::RemoteConfigClient::kDefaultFileName;
    options.settings.fetchTimeoutInMilliseconds = config.remoteConfigFetchTimeoutMs;
    options.settings.minimumFetchIntervalInMilliseconds = config.remoteConfigMinimumFetchIntervalMs;
    // Ownership is shared here, unlike the analytics client's unique pointer, because the
    // remote-config component also holds a shared pointer to a client.
    sdk::remote_config::RemoteConfigClient::install(
        std::make_shared<sdk::remote_config::RemoteConfigClient>(std::move(options)));
}

void ShutdownServiceClients() {
    // The order is the reverse of installation.
    sdk::remote_config::RemoteConfigClient::install(nullptr);
    sdk::analytics::AnalyticsClient::install(nullptr);
}

void RegisterServiceTemplates(engine::World& world) {
    world.registerTemplate("FirebaseAnalyticsUtility", [](engine::GameObject& o) {
        o.addComponent<FirebaseAnalyticsUtility>();
    });
    world.registerTemplate("FirebaseRemoteConfigVariables", [](engine::GameObject& o) {
        o.addComponent<FirebaseRemoteConfigVariables>();
    });
}

}  // namespace Tamsel::Helper::Firebase
