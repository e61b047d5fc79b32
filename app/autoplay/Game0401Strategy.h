#pragma once
#include "app/autoplay/GameStrategy.h"

namespace Tamsel::Quillo14 {

// The clothes-peg game as a child plays it: the first peg is let go short of the cards (it must
// not count), then every peg is clipped on beside a card until the play-again panel appears;
// play-again must bring a colour group other than the first; the second play is finished the
// same way; then the end button.
class Game0401Strategy : public GameStrategy {
public:
    // Plays before the end button (the first is followed by play-again).
    static constexpr int plays = 2;

    std::string game() const override { return "Game0401"; }
    BotTask play(BotContext& ctx) override;

protected:
    BotTask playRound(BotContext& ctx, int run) override;

private:
    BotTask clipAll(BotContext& ctx, bool missFirst);

    int firstGroup_ = -1;  // the colour group of the first play
};

}  // namespace Tamsel::Quillo14
