#include "app/autoplay/GameStrategy.h"

#include "app/autoplay/BotContext.h"

namespace Tamsel::Quillo14 {

namespace {

constexpr double kShowTimeout = 15;
// The reward plays for a few seconds, then the curtain, the scene switch and the title.
constexpr double kReturnTimeout = 30;

// A control of the game scene, found by its name wherever the scene keeps it; empty unless it
// is shown.
std::string Shown(const BotContext& ctx, const std::string& game, const char* name) {
    std::string path = ctx.pathOf(game, name);
    return !path.empty() && ctx.shown(path) ? path : std::string();
}

}  // namespace

std::string GameStrategy::selectButtonPath(const std::string& game) {
    return "Title/TitleController/Canvas/CanvasGameSelect/Button" + game;
}

// Awaits only named objects (see BotContext.cpp).
BotTask GameStrategy::closeTutorialIfShown(BotContext& ctx, std::string game) {
    // The panel fades in as the game starts; give it the time to arrive.
    BotContext::Waiter arrives =
        ctx.until([&ctx, &game] { return !Shown(ctx, game, "CanvasTutorial").empty(); }, 1.0);
    co_await arrives;
    const std::string layer = Shown(ctx, game, "CanvasTutorial");
    if (layer.empty()) co_return;
    BotTask ok = ctx.tapWhenShown(layer + "/ButtonOk", kShowTimeout);
    co_await ok;
    BotContext::Waiter closes =
        ctx.until([&ctx, &layer] { return ctx.hidden(layer); }, kShowTimeout);
    if (!co_await closes) ctx.fail("the tutorial of " + game + " did not close");
}

BotTask GameStrategy::playRounds(BotContext& ctx, int plays) {
    const std::string name = game();
    BotTask tutorial = closeTutorialIfShown(ctx, name);
    co_await tutorial;
    for (int run = 1; run <= plays && !ctx.failed(); ++run) {
        BotTask round = playRound(ctx, run);
        co_await round;
        if (ctx.failed() || run == plays) break;
        BotTask again = playAgain(ctx, name);
        co_await again;
    }
    if (ctx.failed()) co_return;
    BotTask end = endGame(ctx, name);
    co_await end;
}

BotTask GameStrategy::playRound(BotContext&, int) {
    co_return;
}

BotTask GameStrategy::awaitPlayAgain(BotContext& ctx, std::string game, std::string finished) {
    BotContext::Waiter complete =
        ctx.until([&ctx, &game] { return ctx.shown(ctx.pathOf(game, "RetryInfo")); }, kShowTimeout);
    if (!co_await complete)
        ctx.fail(game + ": " + finished + " but the play-again panel did not come");
}

BotTask GameStrategy::playAgain(BotContext& ctx, std::string game) {
    BotTask again = ctx.tapWhenShown(ctx.pathOf(game, "ButtonAgain"), kShowTimeout);
    co_await again;
    if (ctx.failed()) co_return;
    BotContext::Waiter gone = ctx.until(
        [&ctx, &game] { return ctx.hidden(ctx.pathOf(game, "RetryInfo")); }, kShowTimeout);
    if (!co_await gone) ctx.fail(game + ": the play-again panel did not go away");
}

BotTask GameStrategy::endGame(BotContext& ctx, std::string game) {
    BotTask tutorial = closeTutorialIfShown(ctx, game);
    co_await tutorial;
    if (ctx.failed()) co_return;
    BotContext::Waiter endShown = ctx.until(
        [&] { return !Shown(ctx, game, "ButtonEnd").empty() && ctx.screenClear(); }, kShowTimeout);
    if (!co_await endShown) {
        ctx.fail("no end button in " + game);
        co_return;
    }
    BotTask end = ctx.tapWhenShown(Shown(ctx, game, "ButtonEnd"), kShowTimeout);
    co_await end;
    if (ctx.failed()) co_return;

    // Either the game leaves by itself after the reward, or the reward mark offers the next
    // button, which a child presses.
    auto back = [&ctx, &game] {
        return !ctx.sceneLoaded(game) && ctx.sceneLoaded("Title") && ctx.screenClear();
    };
    BotContext::Waiter over = ctx.until(
        [&] { return back() || !Shown(ctx, game, "ButtonNext").empty(); }, kReturnTimeout);
    if (!co_await over) {
        ctx.fail(game + " did not end");
        co_return;
    }
    if (back()) co_return;
    BotTask next = ctx.tapWhenShown(Shown(ctx, game, "ButtonNext"), kShowTimeout);
    co_await next;
    if (ctx.failed()) co_return;
    BotContext::Waiter returned = ctx.until(back, kReturnTimeout);
    if (!co_await returned) ctx.fail(game + " did not return to the title");
}

BotTask EndButtonStrategy::play(BotContext& ctx) {
    BotTask end = endGame(ctx, game_);
    co_await end;
}

}  // namespace Tamsel::Quillo14
