#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/core/GameManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/storage/PrefsStore.h"
#include "sdk/analytics/AnalyticsClient.h"
#include "sdk/remote_config/RemoteConfigClient.h"
#include "tests/support/TempDir.h"

// A fresh data folder with its own preferences, analytics store and remote-config client, and
// a world on the virtual clock. Each test gets new ones.
class ServicesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        tmp.emplace("services");
        dir = tmp->path();
        engine::PrefsStore::install(std::make_unique<engine::PrefsStore>(dir / "prefs.json"));
        sdk::analytics::AnalyticsClient::install(
            std::make_unique<sdk::analytics::AnalyticsClient>((dir / "analytics.db").string()));
        sdk::remote_config::RemoteConfigClient::install(
            std::make_shared<sdk::remote_config::RemoteConfigClient>());
        savedProfile = engine::Device::profile();
        savedTestMode = Tamsel::Quillo14::GameManager::testMode;
        engine::Log::setStderr(false);
        world = std::make_unique<engine::World>();
    }
    void TearDown() override {
        world.reset();
        sdk::remote_config::RemoteConfigClient::install(nullptr);
        sdk::analytics::AnalyticsClient::install(nullptr);
        engine::PrefsStore::install(nullptr);
        engine::Device::setProfile(savedProfile);
        Tamsel::Quillo14::GameManager::testMode = savedTestMode;
        tmp.reset();
    }

    // The value of the last report of this user property, if any.
    std::optional<std::string> userProperty(const std::string& name) const {
        // Later matches overwrite earlier ones; nullopt means the property was not reported at
        // all.
        std::optional<std::string> v;
        for (auto& r : sdk::analytics::AnalyticsClient::shared().records())
            if (r.kind == "user_property" && r.name == name) v = r.value;
        return v;
    }

    std::optional<q14test::TempDir> tmp;
    std::filesystem::path dir;
    std::unique_ptr<engine::World> world;
    engine::DeviceProfile savedProfile;
    bool savedTestMode = false;
};
