#pragma once
#include "app/autoplay/GameStrategy.h"

namespace Tamsel::Quillo14 {

// The sticker picture game as a child plays it: pages right and picks a picture on page 2,
// scrolls the pallet both ways, lets one sticker go low on the screen (thrown away), covers every
// spot with stickers, sees the back button wiggle, goes back to the pictures, picks one on
// page 1, decorates it too, then ends with the end button. Each decorated picture leaves an
// album picture.
class Game0301Strategy : public GameStrategy {
public:
    // The pictures it decorates: the first on page 2, the second on page 1.
    static constexpr int firstPicture = 7;
    static constexpr int secondPicture = 2;

    std::string game() const override { return "Game0301"; }
    BotTask play(BotContext& ctx) override;

private:
    BotTask pick(BotContext& ctx, int id);
    BotTask scrollPallet(BotContext& ctx);
    BotTask throwOneAway(BotContext& ctx);
    BotTask decorate(BotContext& ctx, int id);
    BotTask backToSelector(BotContext& ctx);
};

}  // namespace Tamsel::Quillo14
