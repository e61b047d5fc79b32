#pragma once
#include <gtest/gtest.h>
#include <unistd.h>
#include <optional>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/core/GameController.h"
#include "app/core/GameManager.h"
#include "app/core/SoundManager.h"
#include "app/scenes/GameSceneKit.h"
#include "app/ui/Hanamaru.h"
#include "app/ui/RewardArt.h"
#include "app/ui/Stamp.h"
#include "app/ui/UguiCanvas.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/FrameClip.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessDisplay.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/DataPaths.h"
#include "engine/storage/PrefsStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/PictureStoreScope.h"
#include "tests/support/TempDir.h"

// A game whose capture name a test chooses.
class TestGame : public Tamsel::Quillo14::GameController {
public:
    std::string captureName = "Dummy";
    int againPresses = 0;
    std::string GetCaptureName() override { return captureName; }
};

// The main scene as a game scene meets it (manager with both cameras, sound manager with a clip
// per effect on a silent device, renderer, UI and event systems) and a game scene "GameTest"
// built with the shared content. The wall clock starts at local noon of a fixed day.
class GameSceneFixture : public ::testing::Test {
protected:
    static constexpr const char* kScene = "GameTest";
    static constexpr float kFrame = 1.f / 60.f;
    // What the manager holds until a game hands it a play time.
    static constexpr float kNotHanded = -1.f;

    void SetUp() override {
        tmp.emplace("gamectl");
        dataDir = tmp->path();
        engine::DataPaths::setDataDir(dataDir);
        engine::PrefsStore::install(std::make_unique<engine::PrefsStore>(dataDir / "prefs.json"));
        engine::Log::setStderr(false);
        savedProfile = engine::Device::profile();
        // The mark's clip is drawn once for the whole run (scenes share it while it lives).
        static const std::shared_ptr<engine::FrameClip> markClip = [] {
            auto clip = Tamsel::Quillo14::RewardArt::HanamaruClip();
            clip->decode();
            return clip;
        }();
    }

    void TearDown() override {
        world.reset();
        engine::Device::setProfile(savedProfile);
        engine::PrefsStore::install(nullptr);
        engine::DataPaths::setDataDir({});
        tmp.reset();
    }

    // Starts the world in `language` ("Japanese" or another) with the game scene loaded and
    // started by the manager, as after a scene switch.
    void Start(const std::string& language, Tamsel::Quillo14::GameSceneKit::Options options = {},
               const std::string& device = "phone-16x9") {
        auto profile = engine::DeviceProfile::preset(device).value();
        profile.systemLanguage = language;
        engine::Device::setProfile(profile);
        options_ = std::move(options);

        world = std::make_unique<engine::World>();
        world->wallClock().setStart(engine::WallClock::fromLocal({2024, 5, 10, 12, 0, 0}));
        render = world->addSystem<engine::RenderSystem>(
            *world,
            std::make_unique<engine::HeadlessDisplay>(profile.screenWidth, profile.screenHeight));
        render->setSkipUnseenFrames(true);
        audio = world->addSystem<engine::AudioSystem>(engine::AudioOutput::Null);
        world->addSystem<engine::ui::UiSystem>(*world);
        events = world->addSystem<engine::EventSystem>(*world);
        events->setScreenSize(
            {static_cast<float>(profile.screenWidth), static_cast<float>(profile.screenHeight)});

        world->registerScene("Title", [](engine::Scene&) {});
        world->registerScene(kScene, [this](engine::Scene& scene) {
            auto* root = scene.createRoot("GameController");
            auto* game = root->addComponent<TestGame>();
            game->captureName = captureName;
            auto options = options_;
            engine::Ref<TestGame> ref(game);
            options.onPlayAgain = [ref] {
                if (ref) ++ref->againPresses;
            };
            Tamsel::Quillo14::GameSceneKit::Build(scene, *game, options);
        });

        world->build([&] {
            auto* main = world->createObject("Main Camera");
            main->transform().setLocalPosition({0, 0, -10});
            mainCamera = main->addComponent<engine::Camera>();
            mainCamera->setBackgroundColor(engine::Color::rgb(255, 244, 220));
            auto* ui = world->createObject("UI Camera");
            ui->transform().setLocalPosition({0, 0, -10});
            uiCamera = ui->addComponent<engine::Camera>();
            uiCamera->setCullingMask(0);
            uiCamera->setClearFlags(engine::CameraClearFlags::Nothing);
            uiCamera->setDepth(1);

            auto* soundObj = world->createObject("SoundManager");
            soundObj->addComponent<engine::AudioSource>();
            auto* sound = soundObj->addComponent<Tamsel::Quillo14::SoundManager>();
            for (const std::string& id : Tamsel::Quillo14::SoundManager::EffectIds())
                sound->sounds.push_back({id, engine::AudioClip::fromFloat(
                                                 id, std::vector<float>(480, 0.1f), 1, 48000)});
            for (const std::string& id : Tamsel::Quillo14::SoundManager::MusicIds())
                sound->bgms.push_back({id, engine::AudioClip::fromFloat(
                                               id, std::vector<float>(4800, 0.1f), 1, 48000)});

            auto* managerObj = world->createObject("GameManager");
            manager = managerObj->addComponent<Tamsel::Quillo14::GameManager>();
            manager->mainCamera = mainCamera;
            manager->uiCamera = uiCamera;
            manager->soundManager = sound;
        });
        world->step();
        // As the fitting pass leaves it on a device whose banner is off: the safe area.
        manager->fitRectAnchorMin = {profile.safeArea.x / profile.screenWidth,
                                     profile.safeArea.y / profile.screenHeight};
        manager->fitRectAnchorMax = {
            (profile.safeArea.x + profile.safeArea.width) / profile.screenWidth,
            (profile.safeArea.y + profile.safeArea.height) / profile.screenHeight};
        // The manager's start-up opens the title; the game replaces it as a switch would.
        world->advance(0.1f);
        LoadGame();
    }

    // A new visit: the game scene (re)loaded and started by the manager.
    void LoadGame() {
        if (world->sceneByName(kScene)) {
            world->unloadSceneAsync(kScene);
            world->step();
        }
        world->loadSceneAsync(kScene);
        world->step();
        world->step();
        manager->playTime = kNotHanded;
        audio->clearStarts();
        manager->GameStart(kScene);
        world->step();
        ASSERT_NE(game(), nullptr);
    }

    TestGame* game() const {
        engine::Scene* scene = world->sceneByName(kScene);
        auto* root = scene ? scene->findRoot("GameController") : nullptr;
        return root ? root->getComponent<TestGame>() : nullptr;
    }
    engine::GameObject* object(const std::string& path) const {
        return world->find(std::string("GameController/Canvas/") + path);
    }
    static engine::ui::CanvasGroup* group(const engine::Ref<engine::GameObject>& obj) {
        return obj->getComponent<engine::ui::CanvasGroup>();
    }
    static engine::ui::RectTransform* rect(const engine::Ref<engine::GameObject>& obj) {
        return obj->getComponent<engine::ui::RectTransform>();
    }

    // Counted play of `seconds`, from the child's first drag, in steps of a quarter second
    // (exact in binary, so 30 s of play adds up to exactly 30).
    void Play(float seconds) {
        game()->ActionPlayGame();
        float left = seconds;
        while (left >= 0.25f) {
            world->step(0.25f);
            left -= 0.25f;
        }
        if (left > 1e-4f) world->step(left);
    }

    // A real tap (down and up over the object's centre) and one frame to deliver it.
    void Tap(const std::string& path) {
        engine::GameObject* obj = object(path);
        ASSERT_NE(obj, nullptr) << path;
        engine::Vec2 at = obj->getComponent<engine::ui::RectTransform>()->screenCenter();
        events->down(0, at, engine::PointerButton::Touch);
        world->step();
        events->up(0, at);
        world->step();
    }

    // Steps frames until the scaled time reaches `t`.
    void AdvanceTo(double t) {
        while (world->time().time < t) world->step(kFrame);
    }
    double Now() const { return world->time().time; }

    // Clip names of the effects started since the last clearStarts, and the audio-clock time of
    // the first start of `clip` (negative when it has not started).
    std::vector<std::string> Effects() const {
        std::vector<std::string> out;
        for (const auto& s : audio->starts())
            if (s.oneShot) out.push_back(s.clip);
        return out;
    }
    double StartOf(const std::string& clip) const {
        for (const auto& s : audio->starts())
            if (s.clip == clip) return s.time;
        return -1;
    }

    std::optional<q14test::TempDir> tmp;
    std::filesystem::path dataDir;
    engine::DeviceProfile savedProfile;
    std::string captureName = "Dummy";
    Tamsel::Quillo14::GameSceneKit::Options options_;
    q14test::PictureStoreScope pictureStore;  // pictures painted by an earlier test read back
    std::unique_ptr<engine::World> world;
    engine::RenderSystem* render = nullptr;
    engine::AudioSystem* audio = nullptr;
    engine::EventSystem* events = nullptr;
    engine::Camera* mainCamera = nullptr;
    engine::Camera* uiCamera = nullptr;
    Tamsel::Quillo14::GameManager* manager = nullptr;
};
