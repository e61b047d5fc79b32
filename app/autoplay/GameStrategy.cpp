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

BotTask GameStrategy::closeTutorialIfShown(BotContext& ctx, std::string game) {
    const std::string layer = game + "/Canvas/CanvasTutorial";
    // The panel fades in as the game starts; give it the time to arrive.
    co_await ctx.until([&ctx, layer] { return ctx.shown(layer); }, 1.0);
    if (!ctx.shown(layer)) co_return;
    co_await ctx.tapWhenShown(layer + "/ButtonOk", kShowTimeout);
    if (!co_await ctx.until([&ctx, layer] { return ctx.hidden(layer); }, kShowTimeout))
        ctx.fail("the tutorial of " + game + " did not close");
}

BotTask GameStrategy::endGame(BotContext& ctx, std::string game) {
    co_await closeTutorialIfShown(ctx, game);
    if (ctx.failed()) co_return;
    const auto ends = Candidates(game, "ButtonEnd");
    if (!co_await ctx.until([&] { return !FirstShown(ctx, ends).empty() && ctx.screenClear(); }, kShowTimeout)) {
        ctx.fail("no end button in " + game);
        co_return;
    }
    co_await ctx.tapWhenShown(FirstShown(ctx, ends), kShowTimeout);
    if (ctx.failed()) co_return;

    // Either the game leaves by itself after the reward, or the reward mark offers the next
    // button, which a child presses.
    const auto nexts = Candidates(game, "ButtonNext");
    auto back = [&ctx, game] { return !ctx.sceneLoaded(game) && ctx.sceneLoaded("Title") && ctx.screenClear(); };
    if (!co_await ctx.until([&] { return back() || !FirstShown(ctx, nexts).empty(); }, kReturnTimeout)) {
        ctx.fail(game + " did not end");
        co_return;
    }
    if (!back()) {
        co_await ctx.tapWhenShown(FirstShown(ctx, nexts), kShowTimeout);
        if (ctx.failed()) co_return;
        if (!co_await ctx.until(back, kReturnTimeout)) ctx.fail(game + " did not return to the title");
    }
}

BotTask EndButtonStrategy::play(BotContext& ctx) { co_await endGame(ctx, game_); }

}  // namespace Tamsel::Quillo14
