#pragma once
#include <gtest/gtest.h>
#include <unistd.h>
#include <optional>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/core/GameManager.h"
#include "app/core/Sound.h"
#include "app/core/SoundManager.h"
#include "app/games/Draggable.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/EventSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Physics2DRaycaster.h"
#include "engine/storage/DataPaths.h"
#include "engine/storage/PrefsStore.h"
#include "tests/support/TempDir.h"

// The main scene as the pieces meet it: a manager holding the main camera and the sound manager,
// the camera carrying the 2D raycaster that routes pointer events to colliders, an event system
// and a silent audio device whose start record shows which effects were played. The screen is
// the 1080 × 1920 design at 100 pixels per world unit.
class PieceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        tmp.emplace("pieces");
        dataDir = tmp->path();
        engine::DataPaths::setDataDir(dataDir);
        engine::PrefsStore::install(nullptr);
        engine::Log::setStderr(false);

        world = std::make_unique<engine::World>();
        world->addSystem<engine::Physics2D>();
        audio = world->addSystem<engine::AudioSystem>(engine::AudioOutput::Null);
        events = world->addSystem<engine::EventSystem>(*world);
        world->build([&] {
            auto* camObj = world->createObject("Main Camera");
            camObj->transform().setLocalPosition({0, 0, -10});
            camera = camObj->addComponent<engine::Camera>();
            camera->setOrthographicSize(9.6f);
            camObj->addComponent<engine::Physics2DRaycaster>();

            auto* soundObj = world->createObject("SoundManager");
            soundObj->addComponent<engine::AudioSource>();
            auto* sound = soundObj->addComponent<Tamsel::Quillo14::SoundManager>();
            for (const char* id : {"chip_grab", "chip_correct"})
                sound->sounds.push_back({id, engine::AudioClip::fromFloat(
                                                 id, std::vector<float>(480, 0.1f), 1, 48000)});

            auto* managerObj = world->createObject("GameManager");
            auto* manager = managerObj->addComponent<Tamsel::Quillo14::GameManager>();
            manager->mainCamera = camera;
            manager->soundManager = sound;
        });
        world->step();
        audio->clearStarts();
    }

    void TearDown() override {
        world.reset();
        engine::PrefsStore::install(nullptr);
        engine::DataPaths::setDataDir({});
        tmp.reset();
    }

    // A 1 × 1 piece with a box collider at a world position.
    Tamsel::Quillo14::Draggable* piece(const std::string& name, engine::Vec3 at) {
        Tamsel::Quillo14::Draggable* d = nullptr;
        world->build([&] {
            auto* obj = world->createObject(name);
            obj->transform().setLocalPosition(at);
            obj->addComponent<engine::BoxCollider2D>();
            d = obj->addComponent<Tamsel::Quillo14::Draggable>();
        });
        return d;
    }

    engine::Vec2 screenOf(engine::Vec2 worldPoint) const {
        engine::Vec3 s = camera->worldToScreenPoint({worldPoint.x, worldPoint.y, 0});
        return {s.x, s.y};
    }
    // One frame of dt, with the touch going down, moving or lifting at a world point first.
    void touchDown(engine::Vec2 at, float dt = 1.f / 60.f) {
        events->down(0, screenOf(at), engine::PointerButton::Touch);
        world->step(dt);
    }
    void touchMove(engine::Vec2 at, float dt = 1.f / 60.f) {
        events->move(0, screenOf(at));
        world->step(dt);
    }
    void touchUp(engine::Vec2 at, float dt = 1.f / 60.f) {
        events->up(0, screenOf(at));
        world->step(dt);
    }

    // Clip names of the effects started since the last clearStarts.
    std::vector<std::string> effectsPlayed() const {
        std::vector<std::string> out;
        for (const auto& s : audio->starts())
            if (s.oneShot) out.push_back(s.clip);
        return out;
    }

    std::optional<q14test::TempDir> tmp;
    std::filesystem::path dataDir;
    std::unique_ptr<engine::World> world;
    engine::EventSystem* events = nullptr;
    engine::AudioSystem* audio = nullptr;
    engine::Camera* camera = nullptr;
};

// Every event a piece raises, as "<event> <piece> <x>,<y>" with the pointer's screen position.
class EventJournal {
public:
    void watch(Tamsel::Quillo14::Draggable& d) {
        listen(d.OnPointerDownCallBack.get(), "down");
        listen(d.OnPointerUpCallBack.get(), "up");
        listen(d.OnBeginDragCallBack.get(), "begin");
        listen(d.OnEndDragCallBack.get(), "end");
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : entries) out.push_back(e.name);
        return out;
    }

    struct Entry {
        std::string name;
        std::string piece;
        engine::Vec2 position;
    };
    std::vector<Entry> entries;

private:
    void listen(Tamsel::Quillo14::EventDraggable* ev, const char* name) {
        if (!ev) return;
        ev->add([this, name](Tamsel::Quillo14::Draggable& d, engine::PointerEventData& e) {
            entries.push_back({name, d.gameObject().name(), e.position});
        });
    }
};
