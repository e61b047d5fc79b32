#include "app/autoplay/TitleSettle.h"

#include <string>

#include "app/autoplay/BotContext.h"
#include "app/autoplay/DialogAnswerer.h"
#include "app/core/TitleController.h"

namespace Tamsel::Quillo14 {
namespace {

constexpr double kSettleTimeout = 30;
// The longest growth scene (7.9 s) and a margin.
constexpr double kGrowthTimeout = 12;
// Long enough for a dialog due at the settle to have opened.
constexpr double kDialogSeconds = 0.5;

}  // namespace

BotTask TitleSettle::run(BotContext& ctx) {
    BotContext::Waiter back =
        ctx.until([&ctx] { return ctx.shown(kGameSelectBack); }, kSettleTimeout);
    if (!co_await back) {
        ctx.fail("the game select did not come back");
        co_return;
    }
    if (!ctx.hidden(kGlowth)) {
        BotContext::Waiter grown =
            ctx.until([&ctx] { return ctx.hidden(kGlowth); }, kGrowthTimeout);
        if (!co_await grown) {
            ctx.fail("the growth animation did not close");
            co_return;
        }
        ctx.note("growth to stage " + std::to_string(TitleController::StoredGlowthLevel()) +
                 " watched");
    }
    BotTask dialogs = waitForDialogs(ctx);
    co_await dialogs;
}

BotTask TitleSettle::waitForDialogs(BotContext& ctx) {
    // The review request opens as the title settles, or when the growth layer has closed.
    BotContext::Waiter settle = ctx.seconds(kDialogSeconds);
    co_await settle;
    BotContext::Waiter clear =
        ctx.until([&ctx] { return !DialogAnswerer::inTheWay(ctx); }, kSettleTimeout);
    if (!co_await clear) ctx.fail("a dialog stayed in the way");
}

}  // namespace Tamsel::Quillo14
