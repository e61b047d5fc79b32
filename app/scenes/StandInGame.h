#pragma once
#include "app/core/GameController.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Canvas;
}

namespace Tamsel::Quillo14 {

// Holds a game scene's place until its game arrives: the game's picture, its music, and the
// two ways out (back: no play time; end: the time spent here). There is nothing to drag, so
// the play clock runs from the moment the curtain lifts.
class StandInGame : public GameController {
public:
    engine::Ref<engine::ui::Canvas> canvas;

    void start() override;
    void GameStart() override;
    // The album name its game will use; the sticker game has no picture chosen here, so none.
    std::string GetCaptureName() override;
};

}  // namespace Tamsel::Quillo14
