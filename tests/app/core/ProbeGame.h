#pragma once
#include <string>

#include "app/core/GameController.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

// A game scene's controller that only counts the manager's calls.
struct ProbeGame : Tamsel::Quillo14::GameController {
    int starts = 0;
    void GameStart() override { ++starts; }
};

// Registers a scene `name` whose root "GameController" carries a ProbeGame.
inline void registerProbe(engine::World& world, const std::string& name) {
    world.registerScene(
        name, [](engine::Scene& s) { s.createRoot("GameController")->addComponent<ProbeGame>(); });
}
