#pragma once
#include <filesystem>

namespace engine {
class World;
}

namespace Tamsel::Helper::TamselAccessLogger {

// The access logger's start-up entry point; the app's main runs it once per launch, before the
// first scene loads.
class RuntimeInitializer {
public:
    // Instantiates the template "TamselAccessLogger" (see RegisterTemplate) at the origin.
    static void InitializeBeforeSceneLoad(engine::World& world);
    // The template "TamselAccessLogger": one object carrying the logger.
    static void RegisterTemplate(engine::World& world);
    // Defines the Linux stand-in of the maker's helper class, its id kept in `dataDir`.
    static void DefineJavaClasses(const std::filesystem::path& dataDir);
};

}  // namespace Tamsel::Helper::TamselAccessLogger
