#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Canvas;
}

namespace Tamsel::Quillo14 {

class UguiCanvas;

// Drives the title scene: the title screen and the game-select screen. The manager finds it on
// the root object "TitleController" and calls TitleStart() after start-up, or
// TitleGameSelectStart(playTime) on every return from a game. The scene is built anew for every
// visit, so nothing here outlives it.
class TitleController : public engine::Component {
public:
    // The scene's main canvas; the screens are nested in it.
    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<UguiCanvas> canvasTitle;
    engine::Ref<UguiCanvas> canvasGameSelect;

    void start() override;

    void TitleStart();
    void TitleGameSelectStart(float playTime);

    void ActionStart();
    void ActionBack();
    void ActionSelectGame(const std::string& target);
};

}  // namespace Tamsel::Quillo14
