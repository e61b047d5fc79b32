#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/core/GameManager.h"
#include "app/core/ScreenShotWriter.h"
#include "app/games/Draggable.h"
#include "app/games/Game0301.h"
#include "app/games/Game0301Scene.h"
#include "app/scenes/Scenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/device/DeviceProfile.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/SystemSetup.h"
#include "engine/storage/DataPaths.h"
#include "engine/storage/PrefsStore.h"
#include "tests/support/GameWorldTest.h"
#include "tests/support/WaitUntil.h"

// The app's main scene with the sticker game loaded beside it, headless on the virtual clock,
// a temporary data folder and a fixed random seed; the game's pictures come from the build's
// streaming-assets folder unless a test points it at a copy. The child's finger is injected
// into the event system in screen pixels (origin bottom-left).
class Game0301World : public GameWorldTest {
protected:
    using Game0301 = Tamsel::Quillo14::Game0301;
    using Draggable = Tamsel::Quillo14::Draggable;
    using L = Tamsel::Quillo14::Game0301Layout;

    void SetUp() override {
        engine::DeviceProfile profile = prepareDevice();
        if (const char* other = devicePreset()) {
            profile = *engine::DeviceProfile::preset(other);
            profile.systemLanguage = "English";
            engine::Device::setProfile(profile);
        }
        scratch = freshFolder("game0301");
        std::filesystem::create_directories(scratch / "data");
        engine::DataPaths::setDataDir(scratch / "data");
        Tamsel::Quillo14::GameManager::testMode = true;
        engine::Log::clearRecent();
        engine::Random::seed(20240301);
        BeforeWorld();

        startWorld(profile);
        world->loadScene(Tamsel::Quillo14::kMainSceneName);
        world->loadScene("Game0301");
        world->step();
        game = world->findObjectOfType<Game0301>();
        ASSERT_NE(game, nullptr);
        advance(0.2);
    }

    // For a test to set things up before the world starts.
    virtual void BeforeWorld() {}
    // Another device than the phone the game tests share (a preset name), or null.
    virtual const char* devicePreset() const { return nullptr; }

    void TearDown() override {
        endWorld(scratch);
        engine::DataPaths::setStreamingAssetsDir({});
        engine::Device::setProfile(*engine::DeviceProfile::preset("phone-16x9"));
    }

    // Frames until every picture load has come back from the web worker and the decoder (real
    // threads), within a real-time bound.
    void waitForLoads() {
        q14test::waitUntil([&] {
            if (game->loadsInFlight() == 0) return true;
            step();
            return game->loadsInFlight() == 0;
        });
        ASSERT_EQ(game->loadsInFlight(), 0) << "a picture load never came back";
        step();
    }

    // Picks picture `id` and waits for it to load.
    void open(int id) {
        game->ActionSelectPicture(id);
        waitForLoads();
    }

    // Back to the selector, through the fade.
    void back() {
        game->ActionBackToSelector();
        advance(Game0301::backFadeSeconds + 0.1);
    }

    // The sticker waiting in a pallet slot.
    Draggable* slotSticker(int slot) const {
        engine::GameObject* s = game->springPoints[static_cast<size_t>(slot)].get();
        for (const auto& c : s->children())
            if (!c->destroyRequested())
                if (auto* d = c->getComponent<Draggable>()) return d;
        return nullptr;
    }
    // Stickers placed on the picture.
    std::vector<Draggable*> placed() const {
        std::vector<Draggable*> out;
        for (const auto& c : game->stickersT->children())
            if (!c->destroyRequested())
                if (auto* d = c->getComponent<Draggable>()) out.push_back(d);
        return out;
    }
    // The slot shown in the middle of the window.
    int middleSlot() const { return game->palletPosition + 2; }

    // Finger down on `from`, a drag until the sticker rests at `stickerTo` (the finger stays the
    // lift below it), a few wiggles so it catches up, and up.
    void drag(engine::Vec2 from, engine::Vec2 stickerTo) {
        engine::Vec2 finger{stickerTo.x, stickerTo.y - Draggable::liftY};
        press(screenOf(from), screenOf(finger), 24);
    }
    // A fresh sticker from the middle of the pallet to `to`.
    void dragFromPallet(engine::Vec2 to) {
        Draggable* d = slotSticker(middleSlot());
        ASSERT_NE(d, nullptr);
        drag(d->transform().position().xy(), to);
    }

    bool logged(const std::string& part) const {
        for (const auto& line : engine::Log::recent())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    int albumPictures(const std::string& prefix) const {
        Tamsel::Quillo14::ScreenShotWriter::of(*world).waitIdle();
        auto dir = std::filesystem::path(Tamsel::Quillo14::GameManager::Instance()->GetDicPath());
        int n = 0;
        std::error_code ec;
        for (const auto& f : std::filesystem::directory_iterator(dir, ec))
            n += f.path().filename().string().starts_with(prefix + "-");
        return n;
    }

    std::filesystem::path scratch;
    Game0301* game = nullptr;
};
