#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Tamsel::Quillo14 {

// Base of the controller of every game scene, found by the manager on the root object
// "GameController". This is the part every visit needs today: the game music, the play clock,
// the back button (no play time) and the end button (the visit's play time); the reward
// sequence, the retry panel and the tutorial join it with the reward effects.
class GameController : public engine::Component {
public:
    engine::Ref<engine::GameObject> buttonBack;
    engine::Ref<engine::GameObject> buttonEnd;
    bool playStart = false;
    bool playing = false;
    bool isSelectMode = false;
    float playTime = 0;
    bool playEndEffect = false;
    bool isComplete = false;

    // Base name of the end-of-game screenshot.
    virtual std::string GetCaptureName() { return "Dummy"; }
    void awake() override {}
    void start() override {}
    // Counts play time while the clock runs.
    void update() override;
    // Called by the manager as the curtain lifts.
    virtual void GameStart();
    // The child began to play (first drag of a run): starts the clock, hides the back button.
    virtual void ActionPlayGame();
    virtual void ActionBack();
    virtual void ActionEndGame();
};

}  // namespace Tamsel::Quillo14
