#pragma once
#include <string>

#include "app/autoplay/GameStrategy.h"

namespace Tamsel::Quillo14 {

// Either shape-matching game ("Game0201" or "Game0202") as a child plays it: first one shape
// onto an outline of another shape (it must not land there), then every shape onto its own
// outline until the play-again panel comes; play again once (the new board must be another
// one), fill that board too, and end with the end button.
class Game02Strategy : public GameStrategy {
public:
    // Plays before the end button (the first is followed by play-again).
    static constexpr int plays = 2;

    explicit Game02Strategy(std::string game) : game_(std::move(game)) {}
    std::string game() const override { return game_; }
    BotTask play(BotContext& ctx) override;

protected:
    BotTask playRound(BotContext& ctx, int run) override;

private:
    BotTask wrongDrop(BotContext& ctx);
    BotTask fillBoard(BotContext& ctx);

    std::string game_;
    std::string previous_;  // the board of the last round
};

}  // namespace Tamsel::Quillo14
