#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/games/Draggable.h"
#include "tests/support/AppWorld.h"

// What the game-scene test worlds share: the phone in English, headless on the virtual clock,
// no stored preferences, a fresh temporary folder per test, the engine's systems with the app's
// scenes registered, and the child's finger injected in screen pixels (origin bottom-left).
// Each game's fixture opens its own scene and seeds its own random sequence. Built from the same
// pieces as AppWorld, in steps a fixture can put its own set-up between.
class GameWorldTest : public ::testing::Test {
protected:
    // The device profile every game test runs on, installed, with the preferences reset.
    static engine::DeviceProfile prepareDevice() {
        const engine::DeviceProfile profile = AppWorld::device("phone-16x9", "English");
        AppWorld::installDevice(profile);
        return profile;
    }

    // An empty folder of its own named after the game ("q14-game0101-XXXXXX"), removed by
    // endWorld.
    std::filesystem::path freshFolder(const std::string& tag) {
        folder_.emplace(tag);
        return folder_->path();
    }

    // A new world with the engine's systems and the app's scenes; nothing is loaded yet.
    void startWorld(const engine::DeviceProfile& profile) {
        world = std::make_unique<engine::World>();
        const auto systems = AppWorld::installApp(*world, profile, true);
        render = systems.render;
        events = systems.events;
        audio = systems.audio;
    }

    // The world gone, the data folder unset and removed, the preferences reset.
    void endWorld(const std::filesystem::path& folder) {
        world.reset();
        engine::DataPaths::setDataDir({});
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        engine::PrefsStore::install(nullptr);
        folder_.reset();
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->step();
    }
    void advance(double seconds) { world->advance(static_cast<float>(seconds)); }

    engine::Camera& camera() const {
        return *Tamsel::Quillo14::GameManager::Instance()->mainCamera;
    }
    engine::Vec2 screenOf(engine::Vec2 w) const {
        engine::Vec3 s = camera().worldToScreenPoint({w.x, w.y, 0});
        return {s.x, s.y};
    }

    // Finger down at screen point `a`, carried to `b` in ten steps, `wiggles` frames of a
    // one-pixel wiggle so the piece catches up, and up unless `release` is false. Steps a frame
    // after every event.
    void press(engine::Vec2 a, engine::Vec2 b, int wiggles, bool release = true) {
        events->down(0, a, engine::PointerButton::Touch);
        step();
        for (int i = 1; i <= 10; ++i) {
            events->move(0, a + (b - a) * (static_cast<float>(i) / 10));
            step();
        }
        for (int i = 0; i < wiggles; ++i) {
            events->move(0, b + engine::Vec2{i % 2 ? 1.f : 0.f, 0});
            step();
        }
        if (release) {
            events->up(0, b);
            step();
        }
    }

    // How many times the clip has started playing.
    int starts(const std::string& clip) const {
        int n = 0;
        for (const auto& s : audio->starts()) n += s.clip == clip;
        return n;
    }

    q14test::PictureStoreScope pictureStore;  // pictures painted by an earlier test read back
    std::unique_ptr<engine::World> world;
    engine::RenderSystem* render = nullptr;
    engine::EventSystem* events = nullptr;
    engine::AudioSystem* audio = nullptr;

private:
    std::optional<q14test::TempDir> folder_;
};
