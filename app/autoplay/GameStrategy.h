#pragma once
#include <string>

#include "app/autoplay/BotTask.h"

namespace Tamsel::Quillo14 {

class BotContext;

// How the autoplay bot plays one game scene. The bot calls play() once the scene is loaded and
// the curtain has lifted; play() must leave the game (so the title comes back) before it ends,
// or fail through the context. A new game adds its own strategy to MakeAutoplayBot().
class GameStrategy {
public:
    virtual ~GameStrategy() = default;
    // The scene this strategy plays ("Game0101", ...).
    virtual std::string game() const = 0;
    virtual BotTask play(BotContext& ctx) = 0;

    // Shared ways out: presses the end button (closing the tutorial first if it is up), then
    // presses the next button if the reward offers one, and waits for the game-select screen.
    static BotTask closeTutorialIfShown(BotContext& ctx, std::string game);
    static BotTask endGame(BotContext& ctx, std::string game);
    // Waits for the play-again panel of a round the strategy has just finished; without it,
    // fails with "<game>: <finished> but the play-again panel did not come".
    static BotTask awaitPlayAgain(BotContext& ctx, std::string game, std::string finished);
    // Presses the play-again button of a finished round and waits for its panel to go away.
    static BotTask playAgain(BotContext& ctx, std::string game);
    // The game-select button of a game on the title scene.
    static std::string selectButtonPath(const std::string& game);

protected:
    // A game played in rounds: the tutorial closed, `plays` rounds of playRound() with
    // play-again between them, then the end button; it stops at the first failure.
    BotTask playRounds(BotContext& ctx, int plays);
    // One round (`run` from 1): plays the field to its end, or fails through the context.
    virtual BotTask playRound(BotContext& ctx, int run);
};

// Any game without a strategy of its own: end it with the end button.
class EndButtonStrategy : public GameStrategy {
public:
    explicit EndButtonStrategy(std::string game) : game_(std::move(game)) {}
    std::string game() const override { return game_; }
    BotTask play(BotContext& ctx) override;

private:
    std::string game_;
};

}  // namespace Tamsel::Quillo14
