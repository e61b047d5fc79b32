#include "app/autoplay/GameStrategy.h"

#include <vector>

#include "app/autoplay/BotContext.h"

namespace Tamsel::Quillo14 {

namespace {

constexpr double kShowTimeout = 15;
// The reward plays for a few seconds, then the curtain, the scene switch and the title.
constexpr double kReturnTimeout = 30;

// Game scenes built with the shared game content put their buttons under Canvas/FitArea; a
// stand-in scene keeps them under its controller.
std::vector<std::string> Candidates(const std::string& game, const std::string& button) {
    return {game + "/Canvas/FitArea/" + button, game + "/GameController/Canvas/" + button};
}

std::string FirstShown(const BotContext& ctx, const std::vector<std::string>& paths) {
    for (const auto& p : paths)
        if (ctx.shown(p)) return p;
    return {};
}

}  // namespace

std::string GameStrategy::selectButtonPath(const std::string& game) {
    return "Title/TitleController/Canvas/CanvasGameSelect/Button" + game;
}

// Awaits only named objects (see BotContext.cpp).
BotTask GameStrategy::closeTutorialIfShown(BotContext& ctx, std::string game) {
    const std::string layer = game + "/Canvas/CanvasTutorial";
    // The panel fades in as the game starts; give it the time to arrive.
    BotContext::Waiter arrives = ctx.until([&ctx, &layer] { return ctx.shown(layer); }, 1.0);
    co_await arrives;
    if (!ctx.shown(layer)) co_return;
    BotTask ok = ctx.tapWhenShown(layer + "/ButtonOk", kShowTimeout);
    co_await ok;
    BotContext::Waiter closes = ctx.until([&ctx, &layer] { return ctx.hidden(layer); }, kShowTimeout);
    if (!co_await closes) ctx.fail("the tutorial of " + game + " did not close");
}

BotTask GameStrategy::endGame(BotContext& ctx, std::string game) {
    BotTask tutorial = closeTutorialIfShown(ctx, game);
    co_await tutorial;
    if (ctx.failed()) co_return;
    const auto ends = Candidates(game, "ButtonEnd");
    BotContext::Waiter endShown =
        ctx.until([&] { return !FirstShown(ctx, ends).empty() && ctx.screenClear(); }, kShowTimeout);
    if (!co_await endShown) {
        ctx.fail("no end button in " + game);
        co_return;
    }
    BotTask end = ctx.tapWhenShown(FirstShown(ctx, ends), kShowTimeout);
    co_await end;
    if (ctx.failed()) co_return;

    // Either the game leaves by itself after the reward, or the reward mark offers the next
    // button, which a child presses.
    const auto nexts = Candidates(game, "ButtonNext");
    auto back = [&ctx, &game] { return !ctx.sceneLoaded(game) && ctx.sceneLoaded("Title") && ctx.screenClear(); };
    BotContext::Waiter over = ctx.until([&] { return back() || !FirstShown(ctx, nexts).empty(); }, kReturnTimeout);
    if (!co_await over) {
        ctx.fail(game + " did not end");
        co_return;
    }
    if (back()) co_return;
    BotTask next = ctx.tapWhenShown(FirstShown(ctx, nexts), kShowTimeout);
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
