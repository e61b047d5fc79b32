#pragma once
#include "app/autoplay/GameStrategy.h"

namespace Tamsel::Quillo14 {

// The grid-filling game as a child plays it: the chip on top of the heap is dragged onto a free
// cell, one after another, until the board is full and the play-again panel appears; once, on
// the first board, a chip is dropped onto a cell that is taken and must be pushed off it. Then
// once more with the new chips; then the end button.
class Game0102Strategy : public GameStrategy {
public:
    // Plays before the end button (the first is followed by play-again).
    static constexpr int plays = 2;

    std::string game() const override { return "Game0102"; }
    BotTask play(BotContext& ctx) override;

protected:
    BotTask playRound(BotContext& ctx, int run) override;

private:
    BotTask fillBoard(BotContext& ctx, bool dropOnATakenCell);
};

}  // namespace Tamsel::Quillo14
