#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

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

// The app's main scene with the sticker game loaded beside it, headless on the virtual clock,
// a temporary data folder and a fixed random seed; the game's pictures come from the build's
// streaming-assets folder unless a test points it at a copy. The child's finger is injected
// into the event system in screen pixels (origin bottom-left).
class Game0301World : public ::testing::Test {
protected:
    using Game0301 = Tamsel::Quillo14::Game0301;
    using Draggable = Tamsel::Quillo14::Draggable;
    using L = Tamsel::Quillo14::Game0301Layout;

    void SetUp() override {
        engine::DeviceProfile profile = *engine::DeviceProfile::preset("phone-16x9");
        profile.systemLanguage = "English";
        engine::Device::setProfile(profile);
        engine::Device::setLaunchOpener(false);
        engine::PrefsStore::install(nullptr);
        scratch = std::filesystem::temp_directory_path() /
                  ("q14-game0301-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(scratch);
        std::filesystem::create_directories(scratch / "data");
        engine::DataPaths::setDataDir(scratch / "data");
        Tamsel::Quillo14::GameManager::testMode = true;
        engine::Log::clearRecent();
        engine::Random::seed(20240301);
        BeforeWorld();

        world = std::make_unique<engine::World>();
        auto systems = engine::installEngineSystems(*world, profile);
        systems.render->setSkipUnseenFrames(true);
        events = systems.events;
        audio = systems.audio;
        Tamsel::Quillo14::RegisterScenes(*world);
        world->loadScene(Tamsel::Quillo14::kMainSceneName);
        world->loadScene("Game0301");
        world->step();
        game = world->findObjectOfType<Game0301>();
        ASSERT_NE(game, nullptr);
        advance(0.2);
    }

    // For a test to set things up before the world starts.
    virtual void BeforeWorld() {}

    void TearDown() override {
        world.reset();
        engine::DataPaths::setDataDir({});
        engine::DataPaths::setStreamingAssetsDir({});
        engine::Device::setProfile(*engine::DeviceProfile::preset("phone-16x9"));
        std::error_code ec;
        std::filesystem::remove_all(scratch, ec);
        engine::PrefsStore::install(nullptr);
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->step();
    }
    void advance(double seconds) { world->advance(static_cast<float>(seconds)); }

    // Frames until every picture load has come back from the web worker (a real thread).
    void waitForLoads() {
        for (int i = 0; i < 20000 && game->loadsInFlight() > 0; ++i) {
            step();
            std::this_thread::yield();
        }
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

    engine::Camera& camera() const {
        return *Tamsel::Quillo14::GameManager::Instance()->mainCamera;
    }
    engine::Vec2 screenOf(engine::Vec2 w) const {
        engine::Vec3 s = camera().worldToScreenPoint({w.x, w.y, 0});
        return {s.x, s.y};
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
        engine::Vec2 a = screenOf(from), b = screenOf(finger);
        events->down(0, a, engine::PointerButton::Touch);
        step();
        for (int i = 1; i <= 10; ++i) {
            events->move(0, a + (b - a) * (static_cast<float>(i) / 10));
            step();
        }
        for (int i = 0; i < 24; ++i) {
            events->move(0, b + engine::Vec2{i % 2 ? 1.f : 0.f, 0});
            step();
        }
        events->up(0, b);
        step();
    }
    // A fresh sticker from the middle of the pallet to `to`.
    void dragFromPallet(engine::Vec2 to) {
        Draggable* d = slotSticker(middleSlot());
        ASSERT_NE(d, nullptr);
        drag(d->transform().position().xy(), to);
    }

    int starts(const std::string& clip) const {
        int n = 0;
        for (const auto& s : audio->starts()) n += s.clip == clip;
        return n;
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
    std::unique_ptr<engine::World> world;
    engine::EventSystem* events = nullptr;
    engine::AudioSystem* audio = nullptr;
    Game0301* game = nullptr;
};
