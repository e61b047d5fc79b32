#pragma once
#include "app/autoplay/GameStrategy.h"

namespace Tamsel::Quillo14 {

// The box-filling game as a child plays it: every chip still outside the box is dragged into
// it, one after another, until the play-again panel appears; then once more with the new chips;
// then the end button.
class Game0101Strategy : public GameStrategy {
public:
    // Plays before the end button (the first is followed by play-again).
    static constexpr int plays = 2;

    std::string game() const override { return "Game0101"; }
    BotTask play(BotContext& ctx) override;

protected:
    BotTask playRound(BotContext& ctx, int run) override;

private:
    BotTask fillBox(BotContext& ctx);
};

}  // namespace Tamsel::Quillo14
