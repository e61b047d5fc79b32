#include "app/scenes/ScenePicturesAhead.h"

#include <utility>

#include "app/core/GameManager.h"
#include "app/core/TitleController.h"
#include "app/games/GameCatalog.h"
#include "app/scenes/GameSceneKit.h"
#include "app/scenes/TitleGlowth.h"
#include "app/scenes/TitlePanels.h"
#include "app/scenes/art/ArtLife.h"
#include "app/scenes/art/GlowthArt.h"
#include "app/scenes/art/PaintAhead.h"
#include "engine/core/World.h"

namespace Tamsel::Quillo14 {

ScenePicturesAhead::ScenePicturesAhead(std::vector<std::function<art::SpritePtr()>> textless,
                                       std::vector<std::function<art::SpritePtr()>> withText)
    : withText_(std::move(withText)),
      painting_(std::make_unique<art::PaintAhead>(std::move(textless))) {}

ScenePicturesAhead::~ScenePicturesAhead() = default;

void ScenePicturesAhead::step() {
    if (next_ < withText_.size()) painting_->recordHere(withText_[next_++]);
}

void ScenePicturesAhead::finish() {
    while (next_ < withText_.size()) step();
    painting_->wait();
}

bool ScenePicturesAhead::ready() const {
    return next_ >= withText_.size() && painting_->done();
}

size_t ScenePicturesAhead::held() const {
    return painting_->held();
}

std::unique_ptr<ScenePicturesAhead> ScenePicturesAhead::of(const std::string& scene) {
    using Pictures = std::vector<std::function<art::SpritePtr()>>;
    const bool ja = GameManager::isJA();
    Pictures textless, withText;
    // Japanese pictures are built first in every language; the English ones replace them.
    auto both = [&](art::SpritePtr (*picture)(bool)) {
        withText.emplace_back([picture] { return picture(true); });
        if (!ja) withText.emplace_back([picture] { return picture(false); });
    };
    if (scene == "Title") {
        // In the order the title is built: the background, the title screen, the game select.
        textless = {art::Sky, art::Cloud, art::Hills, art::Sun, art::Mascot};
        both(art::TitleLogo);
        both(art::StartButton);
        scenes::TitleButtonPictures(textless, withText);
        both(art::SelectHeader);
        textless.emplace_back(art::BackButton);
        for (const GameEntry& row : GameCatalog::games())
            textless.emplace_back(
                [game = std::string(row.scene)] { return art::GameButton(game); });
        // The game select's figure, and the growth it may show first.
        textless.emplace_back(
            [level = TitleController::StoredGlowthLevel()] { return art::GlowthFigure(level); });
        const GameManager* gm = GameManager::Instance();
        const int stage = gm ? TitleController::GlowthStageAfter(gm->playTime) : 0;
        if (stage >= 1) scenes::GlowthStagePictures(stage, ja, textless, withText);
        // A review request due as the title comes up is prepared with it (after a growth step
        // the title paints it ahead itself).
        engine::World* world = engine::World::current();
        if (stage < 1 && world && TitleController::ReviewDialogDueIn(*world))
            scenes::ReviewDialogPictures(textless);
        textless.emplace_back(art::MascotBlink);
    } else if (const GameEntry* game = GameCatalog::find(scene)) {
        GameSceneKit::Pictures(*game, ja, textless, withText);
    } else {
        return nullptr;
    }
    return std::make_unique<ScenePicturesAhead>(std::move(textless), std::move(withText));
}

}  // namespace Tamsel::Quillo14
