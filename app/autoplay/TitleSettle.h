#pragma once
#include "app/autoplay/BotTask.h"

namespace Tamsel::Quillo14 {

class BotContext;

// What the bot does when it is back on the game select, before it picks the next game: it
// watches a growth animation to its end and lets the dialogs that follow it (the review
// request) be answered (DialogAnswerer). Ends on the game select with nothing in the way.
class TitleSettle {
public:
    static constexpr const char* kGameSelectBack =
        "Title/TitleController/Canvas/CanvasGameSelect/ButtonBack";
    static constexpr const char* kGlowth = "Title/TitleController/Canvas/CanvasGlowth";

    static BotTask run(BotContext& ctx);
    // Until the title has settled and no dialog is in the way any more (the answerer, which
    // runs before the bot's own steps, answers them meanwhile).
    static BotTask waitForDialogs(BotContext& ctx);
};

}  // namespace Tamsel::Quillo14
