#include "app/autoplay/TitleTour.h"

#include <string>

#include "app/autoplay/BotContext.h"

namespace Tamsel::Quillo14 {
namespace {

constexpr double kTourTimeout = 10;
const std::string kTitle = "Title/TitleController/Canvas/CanvasTitle/";
const std::string kSettings = "Title/TitleController/Canvas/CanvasSettings";
const std::string kSettingsFrame = kSettings + "/Settings/FitArea/Frame/";
const std::string kCreditFrame = kSettings + "/Credit/FitArea/Frame/";
const std::string kAlbum = "Title/TitleController/Canvas/CanvasHighlight";
const std::string kAlbumFrame = kAlbum + "/FitArea/Frame/";
const std::string kLine = "Title/CanvasLine";

// Waits until `path` is hidden; fails the run with `what` otherwise.
BotTask waitHidden(BotContext& ctx, std::string path, std::string what) {
    BotContext::Waiter gone = ctx.until([&ctx, &path] { return ctx.hidden(path); }, kTourTimeout);
    if (!co_await gone) ctx.fail(what + " did not close");
}

// Taps `path` while it is shown, one tap a second at most `limit` times.
BotTask tapWhileShown(BotContext& ctx, std::string path, int limit) {
    // Paging ends when the button disappears, when the run fails or after limit taps, so a button
    // that stays up cannot hold the bot for ever. With 16 taps the settling pauses alone add up to
    // 12.8 seconds.
    for (int i = 0; i < limit && !ctx.failed() && ctx.shown(path); ++i) {
        BotTask t = ctx.tap(*ctx.centre(path));
        co_await t;
        BotContext::Waiter settle = ctx.seconds(0.8);
        co_await settle;
    }
}

}  // namespace

BotTask TitleTour::run(BotContext& ctx) {
    // Settings: both switches of music, the credits page, close.
    BotTask open = ctx.tapWhenShown(kTitle + "ButtonSettings", kTourTimeout);
    co_await open;
    for (int i = 0; i < 2 && !ctx.failed(); ++i) {
        BotTask flip = ctx.tapWhenShown(kSettingsFrame + "ToggleMusic", kTourTimeout);
        co_await flip;
        BotContext::Waiter slide = ctx.seconds(0.5);
        co_await slide;
    }
    if (ctx.failed()) co_return;
    BotTask credits = ctx.tapWhenShown(kSettingsFrame + "ButtonCredit", kTourTimeout);
    co_await credits;
    BotTask closeCredits = ctx.tapWhenShown(kCreditFrame + "ButtonClose", kTourTimeout);
    co_await closeCredits;
    BotTask settingsGone = waitHidden(ctx, kSettings, "the settings");
    co_await settingsGone;
    if (ctx.failed()) co_return;
    ctx.note("settings visited");

    BotTask albumVisit = album(ctx);
    co_await albumVisit;
    if (ctx.failed()) co_return;

    BotTask share = ctx.tapWhenShown(kTitle + "ButtonLine", kTourTimeout);
    co_await share;
    BotTask closeShare = ctx.tapWhenShown(kLine + "/Frame/ButtonClose", kTourTimeout);
    co_await closeShare;
    BotTask shareGone = waitHidden(ctx, kLine, "the social links");
    co_await shareGone;
    if (!ctx.failed()) ctx.note("social links visited");
}

BotTask TitleTour::album(BotContext& ctx) {
    BotContext::Waiter titleUp =
        ctx.until([&ctx] { return ctx.shown(kTitle + "ButtonSettings"); }, kTourTimeout);
    co_await titleUp;
    if (!ctx.shown(kTitle + "ButtonHighlight")) co_return;  // no pictures yet
    BotTask open = ctx.tapWhenShown(kTitle + "ButtonHighlight", kTourTimeout);
    co_await open;
    BotContext::Waiter arrived =
        ctx.until([&ctx] { return ctx.shown(kAlbumFrame + "ButtonClose"); }, kTourTimeout);
    co_await arrived;
    // Back in time to the oldest picture, then forward to the newest.
    BotTask older = tapWhileShown(ctx, kAlbumFrame + "ButtonRight", 16);
    co_await older;
    BotTask newer = tapWhileShown(ctx, kAlbumFrame + "ButtonLeft", 16);
    co_await newer;
    BotTask close = ctx.tapWhenShown(kAlbumFrame + "ButtonClose", kTourTimeout);
    co_await close;
    BotTask gone = waitHidden(ctx, kAlbum, "the album");
    co_await gone;
    if (!ctx.failed()) ctx.note("album visited");
}

}  // namespace Tamsel::Quillo14
