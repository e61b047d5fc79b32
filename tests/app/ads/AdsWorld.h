#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "app/core/BuildConfig.h"
#include "app/core/SoundManager.h"
#include "app/services/ads/GoogleMobileAdsClient.h"
#include "app/services/ads/GoogleMobileAdsManager.h"
#include "app/services/ads/RuntimeInitializer.h"
#include "app/services/device/DisplayMetricsAndroid.h"
#include "app/services/remote_config/FirebaseRemoteConfigVariables.h"
#include "app/services/remote_config/FirebaseServices.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "sdk/ads/MobileAds.h"
#include "sdk/remote_config/RemoteConfigClient.h"
#include "tests/support/AppWorld.h"

// An app world with the real ad client and adapter on the SDK stand-in, the remote values given
// as activated ones (a JSON object body, e.g. R"("Interstitial_useTestId": "true")"), and the
// ad server given (empty: none). The log lines are kept with the app time they were written at
// (main-thread lines) for the timing checks.
class AdsWorld {
public:
    explicit AdsWorld(const std::string& remote = "", const std::string& server = "",
                      const std::string& preset = "phone-16x9")
        : app(preset) {
        DisplayMetricsAndroid::Reset();  // read once per run: this test's device
        namespace rc = sdk::remote_config;
        auto stored = app.dataDir / rc::RemoteConfigClient::kDefaultFileName;
        {
            std::ofstream f(stored);
            f << R"({"version": 1, "active": {)" << remote << "}}";
        }
        rc::RemoteConfigOptions o;
        o.storageFile = stored;
        rc::RemoteConfigClient::install(std::make_shared<rc::RemoteConfigClient>(o));
        Tamsel::Helper::Firebase::RegisterServiceTemplates(*app.world);
        app.world->instantiate("FirebaseRemoteConfigVariables", {0, 0, 0},
                               "FirebaseRemoteConfigVariables");
        sdk::ads::MobileAds::SetAdServerAddress(server);
        Tamsel::Helper::Ads::RuntimeInitializer::RegisterTemplates(*app.world);
        sink_ = engine::Log::addSink([this](engine::LogLevel, const std::string& line) {
            std::lock_guard lock(mutex_);
            lines_.push_back(line);
        });
    }
    ~AdsWorld() {
        engine::Log::removeSink(sink_);
        app.world.reset();
        sdk::ads::MobileAds::Shutdown();
        sdk::ads::MobileAds::SetAdServerAddress("");
        sdk::remote_config::RemoteConfigClient::install(nullptr);
    }

    // The client as the start-up initializer makes it (its first frame creates the adapter).
    Tamsel::Helper::Ads::GoogleMobileAdsClient* installClient() {
        Tamsel::Helper::Ads::RuntimeInitializer::InitializeBeforeSceneLoad(*app.world);
        return client();
    }
    Tamsel::Helper::Ads::GoogleMobileAdsClient* client() const {
        auto* o = app.world->find("GoogleMobileAdsClient");
        return o ? o->getComponent<Tamsel::Helper::Ads::GoogleMobileAdsClient>() : nullptr;
    }
    Tamsel::Helper::Ads::GoogleMobileAdsManager* adapter() const {
        auto* o = app.world->find("GoogleMobileAdsManager");
        return o ? o->getComponent<Tamsel::Helper::Ads::GoogleMobileAdsManager>() : nullptr;
    }

    // One frame after the SDK's threads have delivered what they had, so the SDK's answers
    // arrive on the frame after the request, as on a fast network.
    void step() {
        sdk::ads::MobileAds::FlushForTesting();
        app.step();
    }
    void advance(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) step();
    }
    template <class F>
    bool runUntil(F&& done, double maxSeconds = 10) {
        for (double t = 0; t < maxSeconds; t += 1.0 / 60) {
            if (done()) return true;
            step();
        }
        return done();
    }
    double now() const { return app.world->time().realtimeSinceStartup; }

    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    int count(const std::string& text) const {
        int n = 0;
        for (auto& l : lines()) n += l.find(text) != std::string::npos;
        return n;
    }

    AppWorld app;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    int sink_ = 0;
};
