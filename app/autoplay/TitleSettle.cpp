/*
 * Brings the title to rest after a game: waits for the game select, watches a growth animation if
 * one is up, then answers the review request if it appears. The growth layer is dealt with first
 * because the request can open once that layer has closed. Failures go to the context and end the
 * run early.
 */
#include "app/autoplay/TitleSettle.h"

#include <string>

#include "app/autoplay/BotContext.h"
#include "app/core/TitleController.h"
#include "engine/storage/PrefsStore.h"

namespace Tamsel::Quillo14 {
namespace {

constexpr double kTimeout = 30;
// The longest growth scene (7.9 s) and a margin.
constexpr double kGrowthTimeout = 12;

}  // namespace

BotTask TitleSettle::run(BotContext& ctx) {
    BotContext::Waiter back = ctx.until([&ctx] { return ctx.shown(kGameSelectBack); }, kTimeout);
    if (!co_await back) {
        ctx.fail("the game select did not come back");
        co_return;
    }
    // With no growth layer up, neither the wait nor the note applies.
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
    BotTask answer = answerReview(ctx);
    co_await answer;
}

BotTask TitleSettle::answerReview(BotContext& ctx) {
    // The review request opens as the title settles, or when the growth layer has closed.
    BotContext::Waiter settle = ctx.frames(3);
    co_await settle;
    // The later button serves as the sign that the dialog is open, even when yes is the answer.
    const std::string later = std::string(kReviewFrame) + "ButtonLater";
    if (!ctx.shown(later)) co_return;
    // Read before the tap, so the choice rests on earlier requests only. A missing key reads as 0
    // and gives "later"; a stored 1 gives "yes".
    const bool askedBefore =
        engine::PrefsStore::shared().getInt(TitleController::prefKeyReviewLater, 0) > 0;
    const std::string answer =
        std::string(kReviewFrame) + (askedBefore ? "ButtonYes" : "ButtonLater");
    BotTask tap = ctx.tapWhenShown(answer, kTimeout);
    co_await tap;
    if (ctx.failed()) co_return;
    ctx.note(std::string("review request answered: ") + (askedBefore ? "yes" : "later"));
    // The adult check fades in over the dialog after a yes.
    BotContext::Waiter gate = ctx.seconds(1);
    co_await gate;
    // The check is closed, not passed. If it is not up, as may happen after "later", nothing
    // remains to be done.
    if (ctx.shown(std::string(kGate) + "/Frame/ButtonClose")) {
        BotTask close = ctx.tapWhenShown(std::string(kGate) + "/Frame/ButtonClose", kTimeout);
        co_await close;
        BotContext::Waiter gone = ctx.until([&ctx] { return ctx.hidden(kGate); }, kTimeout);
        if (!co_await gone) ctx.fail("the adult check did not close");
    }
}

}  // namespace Tamsel::Quillo14
