#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/scenes/art/ArtLibrary.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"  // complete, so callers can keep the canvas in a Ref

namespace Tamsel::Quillo14 {

class GameController;
struct GameEntry;

// Builds what every game scene shows besides its game: the UI canvas ("Canvas" under the
// controller's root object, drawn by the manager's UI camera over the game world), the back and end
// buttons, the retry panel with its play-again button, the next button, the reward mark and stamp,
// and the tutorial panel with a picture and a short text of the game in the device's language.
// Everything is wired to the controller: its fields are set and its buttons call its handlers.
//
//   GameController/Canvas
//     FitArea            the fitted area (clear of the banner and the notch)
//       ButtonBack  ButtonEnd  RetryInfo/ButtonAgain  Reward/{Hanamaru,Stamp}  ButtonNext
//     CanvasTutorial     a layer of its own (hidden until shown)
//       Dim  Card  ButtonOk
class GameSceneKit {
public:
    // Above the game world, below the main scene's curtain and loading layers.
    static constexpr int kCanvasSortingOrder = 10;
    static constexpr int kTutorialSortingOrder = 20;
    // Where the retry panel rests when hidden: just below the fitted area, so sliding it up by
    // the controller's rise brings it fully into view.
    static constexpr float kRetryPanelHeight = 440.f;

    struct Options {
        // The game ("Game0101" … "Game0401"): the tutorial's picture and text.
        std::string game;
        bool tutorial = false;
        bool retryPanel = true;
        // The idle hint's hand, for a game without a tutorial (the game says what it shows).
        bool idleHint = false;
        // The play-again button (the game's own handler); empty leaves it without action.
        std::function<void()> onPlayAgain;
    };

    struct Parts {
        engine::ui::Canvas* canvas = nullptr;   // the game's UI canvas
        engine::GameObject* fitArea = nullptr;  // for the game's own controls
        engine::GameObject* buttonAgain = nullptr;
    };

    // Builds the content under the controller's object (a root of `scene`) and wires the
    // controller to it. Call it inside the scene's builder, after adding the controller.
    static Parts Build(engine::Scene& scene, GameController& controller, const Options& options);

    // The pictures Build paints for `game`'s scene, to paint ahead while the curtain closes:
    // those without text and those with (in the language `ja` says).
    static void Pictures(const GameEntry& game, bool ja,
                         std::vector<std::function<art::SpritePtr()>>& textless,
                         std::vector<std::function<art::SpritePtr()>>& withText);

    // The tutorial's two lines for a game.
    static std::pair<std::string, std::string> TutorialText(const std::string& game, bool japanese);
};

}  // namespace Tamsel::Quillo14
