#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/scenes/art/ArtLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Scene;
namespace ui {
class Text;
}
}  // namespace engine

namespace Tamsel::Helper::CommonDialog {
class CommonDialog;
}
namespace Tamsel::Helper::Line {
class LineController;
}

namespace Tamsel::Quillo14 {
class ParentalGate;
class TitleController;
class UguiCanvasHighlight;
class UguiCanvasSettings;
}  // namespace Tamsel::Quillo14

namespace Tamsel::Quillo14::scenes {

// The title scene's panels. Paths a scenario can tap (below Title/TitleController/Canvas/):
//
//   CanvasTitle/ButtonSettings, ButtonHighlight, ButtonLine, ButtonMoreApps
//   CanvasSettings/Settings/FitArea/Frame/ToggleMusic, ToggleSe, ButtonCredit, ButtonClose
//   CanvasSettings/Credit/FitArea/Frame/ButtonClose
//   CanvasHighlight/FitArea/Frame/ButtonLeft, ButtonRight, ButtonClose
//
// and, as roots of the scene: Title/CanvasLine/Frame/Button… (LineSend, CopySentence,
// LineAddFriend, TwitterFollow, FaceBookFollow, InstagramFollow, Close),
// Title/CanvasCommonDialog/CommonDialog/Frame/1Button/Button (and 2Button/Button1, Button2),
// Title/CanvasParentalGate/Gate/Frame/Digit0 … Digit9, ButtonClose.

// A text in the app's font, not hit by pointers.
engine::ui::Text* label(engine::GameObject* parent, const std::string& name,
                        const std::string& text, engine::Vec2 pos, engine::Vec2 size, int fontSize,
                        engine::Color color);

// Texts and words are authored in Japanese; their language adjusters carry the English.
// The round buttons of the title screen; returns the album button (hidden until there are
// pictures).
engine::GameObject* BuildTitleButtons(engine::GameObject* titleLayer,
                                      engine::Ref<TitleController> controller);
// What BuildTitleButtons paints: the round buttons, and their words' tags (their sizes are
// measured with the font, so they are laid out on the main thread).
void TitleButtonPictures(std::vector<std::function<art::SpritePtr()>>& textless,
                         std::vector<std::function<art::SpritePtr()>>& measured);
UguiCanvasSettings* BuildSettingsPanel(engine::GameObject* canvas);
UguiCanvasHighlight* BuildHighlightPanel(engine::GameObject* canvas);
Helper::Line::LineController* BuildLinePanel(engine::Scene& scene,
                                             engine::Ref<TitleController> controller);
Helper::CommonDialog::CommonDialog* BuildCommonDialog(engine::Scene& scene);
ParentalGate* BuildParentalGate(engine::Scene& scene);

}  // namespace Tamsel::Quillo14::scenes
