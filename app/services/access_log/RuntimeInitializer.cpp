/*
 * Puts the access logger into the world at start-up. RegisterTemplate stores a builder under the
 * name that InitializeBeforeSceneLoad later instantiates, so it has to run first and the two names
 * must stay equal. DefineJavaClasses supplies the Java class that the logger's queries call.
 */
#include "app/services/access_log/RuntimeInitializer.h"

#include "app/services/access_log/TamselAccessLogger.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "sdk/bridge/TamselAccessLogUtility.h"

namespace Tamsel::Helper::TamselAccessLogger {

void RuntimeInitializer::InitializeBeforeSceneLoad(engine::World& world) {
    engine::Log::info("TamselAccessLogger RuntimeInitializer::InitializeBeforeSceneLoad() called.");
    world.instantiate("TamselAccessLogger", engine::Vec3{0, 0, 0}, "TamselAccessLogger");
}

void RuntimeInitializer::RegisterTemplate(engine::World& world) {
    world.registerTemplate("TamselAccessLogger",
                           [](engine::GameObject& o) { o.addComponent<TamselAccessLogger>(); });
}

void RuntimeInitializer::DefineJavaClasses(const std::filesystem::path& dataDir) {
    sdk::bridge::TamselAccessLogUtility::define(dataDir);
}

}  // namespace Tamsel::Helper::TamselAccessLogger
