// Quillo14: the app's entry point. Parses the command line, loads the build's values, installs
// the service clients, builds the runtime with the app's scenes and runs the main scene.
#include <CLI/CLI.hpp>
#include <cstdio>
#if defined(__GLIBC__) && !defined(__EMSCRIPTEN__)
#include <malloc.h>
#endif
#include <iostream>

#include "app/autoplay/AutoplayBot.h"
#include "app/core/BuildConfig.h"
#include "app/core/GameManager.h"
#include "app/scenes/Scenes.h"
#include "app/scenes/art/ArtPrepaint.h"
#include "app/services/access_log/RuntimeInitializer.h"
#include "app/services/ads/RuntimeInitializer.h"
#include "app/services/analytics/AnalyticsDump.h"
#include "app/services/device/UniAndroidVibration.h"
#include "app/services/remote_config/FirebaseServices.h"
#include "app/services/remote_config/RuntimeInitializer.h"
#include "app/services/social/LineHelperSetup.h"
#include "app/ui/UguiCanvas.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/ScenarioPlayer.h"
#include "engine/storage/DataPaths.h"
#include "engine/ui/GraphicRaycaster.h"
#include "sdk/ads/MobileAds.h"
#include "sdk/att/TrackingAuthorization.h"

namespace {
// A plain headless run with nothing steering it stops by itself after this much app time.
constexpr double kUnsteeredHeadlessSeconds = 30;
// Where a parent finds what the app keeps: --help's footer and the manual's FILES section.
constexpr const char* kFilesText =
    "Files:\n"
    "  The data folder holds the preferences, the album and the service stores: --data-dir DIR,\n"
    "  else $XDG_DATA_HOME/quillo14, else ~/.local/share/quillo14.\n"
    "\n"
    "  The album pictures (PNG, the day's play) are in its Highlight folder, for example\n"
    "  ~/.local/share/quillo14/Highlight; copy them elsewhere to keep them, as each new day\n"
    "  clears the earlier days' pictures.\n"
    "\n"
    "  The pictures, sounds and shipped settings are read from the assets folder beside the\n"
    "  program (../share/quillo14), or the one --assets names.";

// For the frame-times record: the curtain over a scene change and the loading layer keep
// touches off the screen while their raycasters are on.
bool screenTakesTouches() {
    auto* gm = Tamsel::Quillo14::GameManager::Instance();
    if (!gm) return true;
    for (const auto& layer : {gm->canvasTransition, gm->canvasLoading})
        if (layer && layer->gr && layer->gr->enabled() && layer->gameObject().activeInHierarchy())
            return false;
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    using namespace Tamsel;
#if defined(__GLIBC__) && !defined(__EMSCRIPTEN__)
    // Pictures are painted on threads and let go when a scene or panel goes; each large one gets
    // pages of its own, given back when freed. glibc's threshold otherwise slides up past a
    // freed picture's size and later ones stay in the heap, resident, after they are freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    bool analyticsDump = false, testMode = false;
    std::string trackingAnswer;
    auto parsed = engine::RuntimeOptions::parse(argc, argv, [&](CLI::App& app) {
        app.footer(kFilesText);
        app.add_flag("--analytics-dump", analyticsDump,
                     "print the stored analytics reports as JSON lines and exit");
        app.add_flag("--test-mode", testMode, "switch the app's log on");
        app.add_option("--tracking-answer", trackingAnswer,
                       "with --platform iOS: the user's answer to the tracking prompt "
                       "(authorized, denied, restricted, notDetermined)")
            ->check([](const std::string& v) {
                return sdk::att::TrackingAuthorization::parse(v) ? std::string()
                                                                 : std::string("unknown answer");
            });
    });
    if (auto* err = std::get_if<engine::RuntimeOptions::Error>(&parsed)) {
        if (!err->message.empty()) std::fprintf(stderr, "quillo14: %s\n", err->message.c_str());
        return err->exitCode;
    }
    // Before anything else can write a line: without --test-mode the log stays silent.
    Quillo14::GameManager::testMode = testMode;
    engine::Log::setEnabled(testMode);
    engine::RuntimeOptions options = std::get<engine::RuntimeOptions>(parsed);
    if (!trackingAnswer.empty())
        sdk::att::TrackingAuthorization::setAnswer(
            *sdk::att::TrackingAuthorization::parse(trackingAnswer));
    if (!options.dataDir.empty()) engine::DataPaths::setDataDir(options.dataDir);
    if (!options.assetsDir.empty()) engine::DataPaths::setAssetsDir(options.assetsDir);
    if (analyticsDump) {
        Helper::Firebase::DumpAnalytics(engine::DataPaths::dataDir(), std::cout);
        return 0;
    }

    std::string configError;
    if (!Quillo14::BuildConfig::load(options.configFile, &configError)) {
        std::fprintf(stderr, "quillo14: %s\n", configError.c_str());
        return 2;
    }
    // The build's choice, unless the command line asks for a window of a size.
    if (Quillo14::BuildConfig::current().fullScreen && options.windowWidth == 0)
        options.fullScreen = true;
    engine::Log::info("Assets: {}, data: {}", engine::DataPaths::assetsDir().string(),
                      engine::DataPaths::dataDir().string());

    std::unique_ptr<engine::FrameDriver> driver;
    if (!options.scriptFile.empty()) {
        auto loaded = engine::Scenario::load(options.scriptFile);
        if (auto* e = std::get_if<engine::ScenarioError>(&loaded)) {
            std::fprintf(stderr, "%s:%d: %s\n", options.scriptFile.c_str(), e->line,
                         e->message.c_str());
            return 2;
        }
        driver = std::make_unique<engine::ScenarioPlayer>(
            std::get<engine::Scenario>(std::move(loaded)), options.scriptFile);
    } else if (options.autoplay) {
        driver = Quillo14::MakeAutoplayBot();
    } else if (options.headless && options.maxSeconds <= 0) {
        options.maxSeconds = kUnsteeredHeadlessSeconds;
        std::fprintf(stderr,
                     "quillo14: headless without a scenario: stopping after %.0f s of app time\n",
                     kUnsteeredHeadlessSeconds);
    }

    Helper::Firebase::InstallServiceClients(Quillo14::BuildConfig::current(),
                                            engine::DataPaths::dataDir());
    // The Linux stand-ins of the maker's Java helper and of the vibration plug-in.
    Helper::TamselAccessLogger::RuntimeInitializer::DefineJavaClasses(engine::DataPaths::dataDir());
    UniAndroidVibration::DefineJavaClass();
    Helper::Line::DefineLineHelper(Quillo14::BuildConfig::current());
    sdk::ads::MobileAds::SetAdServerAddress(Quillo14::BuildConfig::current().adServerAddress);
    int rc = 0;
    {
        // The first scenes' pictures are painted while the window opens and the scenes build.
        Quillo14::art::ArtPrepaint prepaint(Quillo14::art::ArtPrepaint::startupPictures());
        engine::Runtime runtime(options);
        Helper::Firebase::RegisterServiceTemplates(runtime.world());
        Helper::TamselAccessLogger::RuntimeInitializer::RegisterTemplate(runtime.world());
        Helper::Ads::RuntimeInitializer::RegisterTemplates(runtime.world());
        Quillo14::RegisterScenes(runtime.world());
        if (driver) runtime.setDriver(std::move(driver));
        runtime.setTouchableProbe(screenTakesTouches);
        Helper::Firebase::RuntimeInitializer::InitializeBeforeSceneLoad(runtime.world());
        Helper::TamselAccessLogger::RuntimeInitializer::InitializeBeforeSceneLoad(runtime.world());
        Helper::Ads::RuntimeInitializer::InitializeBeforeSceneLoad(runtime.world());
        rc = runtime.run(Quillo14::kMainSceneName, [] {
            Helper::Firebase::RuntimeInitializer::InitializeAfterSceneLoad();
            Helper::Ads::RuntimeInitializer::InitializeAfterSceneLoad();
        });
    }
    sdk::ads::MobileAds::Shutdown();
    Helper::Firebase::ShutdownServiceClients();
    return rc;
}
