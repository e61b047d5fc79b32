#pragma once
#include <filesystem>

namespace engine {
class World;
}
namespace Tamsel::Quillo14 {
class BuildConfig;
}

namespace Tamsel::Helper::Firebase {

// Installs the process-wide remote-config and analytics clients on the data folder, with the
// addresses and fetch settings of the build. Call before the world creates the services.
void InstallServiceClients(const Tamsel::Quillo14::BuildConfig& config,
                           const std::filesystem::path& dataDir);
// Lets go of both clients (the remote-config one ends, cancelling a fetch in flight, once the
// service component has gone too). Call at the end of the run.
void ShutdownServiceClients();

// The templates "FirebaseAnalyticsUtility" and "FirebaseRemoteConfigVariables", each one
// object carrying its component of that name.
void RegisterServiceTemplates(engine::World& world);

}  // namespace Tamsel::Helper::Firebase
