#pragma once
#include "app/autoplay/BotTask.h"

namespace Tamsel::Quillo14 {

class BotContext;

// What the bot does when it is back on the game select, before it picks the next game: it
// watches a growth animation to its end, and answers the review request if it is up, as a
// parent would: "later" the first time an install asks, "yes" after that (the store page sits
// behind the adult check, which the bot closes, as a child's hand would). Ends on the game
// select with nothing in the way.
class TitleSettle {
public:
    static constexpr const char* kGameSelectBack =
        "Title/TitleController/Canvas/CanvasGameSelect/ButtonBack";
    static constexpr const char* kGlowth = "Title/TitleController/Canvas/CanvasGlowth";
    static constexpr const char* kReviewFrame = "Title/CanvasReviewDialog/Dialog/Frame/";
    static constexpr const char* kGate = "Title/CanvasParentalGate/Gate";

    static BotTask run(BotContext& ctx);
    // The review request alone, on whichever screen it is up (nothing when it is not).
    static BotTask answerReview(BotContext& ctx);
};

}  // namespace Tamsel::Quillo14
