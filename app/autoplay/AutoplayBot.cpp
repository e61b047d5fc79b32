#include "app/autoplay/AutoplayBot.h"

#include <chrono>

#include "app/autoplay/TitleSettle.h"
#include "app/autoplay/TitleTour.h"
#include "app/games/GameCatalog.h"

namespace Tamsel::Quillo14 {

namespace {
const std::string kStart = "Title/TitleController/Canvas/CanvasTitle/ButtonStart";
constexpr double kTimeout = 30;  // start-up, scene switches and the curtain
}  // namespace

AutoplayBot::AutoplayBot(std::vector<std::string> games) : games_(std::move(games)) {}

void AutoplayBot::addStrategy(std::unique_ptr<GameStrategy> strategy) {
    std::string game = strategy->game();
    strategies_[game] = std::move(strategy);
}

// A game without an added strategy gets an end-button one on its first visit. The map owns it, so
// the reference stays good while a suspended play() still uses it.
GameStrategy& AutoplayBot::strategyFor(const std::string& game) {
    auto& s = strategies_[game];
    if (!s) s = std::make_unique<EndButtonStrategy>(game);
    return *s;
}

bool AutoplayBot::beforeFrame(engine::Runtime& runtime) {
    ctx_.attach(runtime);
    if (!started_) {
        started_ = true;
        task_ = run();
        task_.start();
    } else if (!adCloser_.beforeFrame(runtime)) {
        // Skipped while an ad is up, so a wait by frame count stands still, but app-time deadlines
        // keep running.
        ctx_.poll();
    }
    // Checked outside the polling, so it also ends a run that is stuck behind an ad.
    if (!ctx_.failed() && !task_.done() && ctx_.now() > maxSeconds)
        ctx_.fail("gave up after " + std::to_string(static_cast<int>(maxSeconds)) + " s");
    return !ctx_.failed() && !task_.done();
}

// Awaits only named objects (see BotContext.cpp).
BotTask AutoplayBot::run() {
    // The title waits for real work (the remote-config fetch over the network) while --fast runs
    // the app's clock far ahead of real time, so start-up also gets a bound in real time.
    const auto titleDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Each round waits up to 30 app seconds and ignores a time-out. Rounds repeat until the button
    // shows, 30 real seconds have passed or app time reaches 450 s, half of maxSeconds. Leaving
    // without the button is no failure yet; the later tap on kStart reports it.
    do {
        BotContext::Waiter titleUp = ctx_.until([this] { return ctx_.shown(kStart); }, kTimeout);
        co_await titleUp;
    } while (!ctx_.shown(kStart) && std::chrono::steady_clock::now() < titleDeadline &&
             ctx_.now() < maxSeconds / 2);
    BotTask review = TitleSettle::answerReview(ctx_);  // the first arrival may ask
    co_await review;
    // A finished subtask returns no result, so only the context can tell that it failed.
    if (ctx_.failed()) co_return;
    BotTask tour = TitleTour::run(ctx_);
    co_await tour;
    if (ctx_.failed()) co_return;
    BotTask start = ctx_.tapWhenShown(kStart, kTimeout);
    co_await start;
    for (const std::string& game : games_) {
        if (ctx_.failed()) co_return;
        BotTask settle = TitleSettle::run(ctx_);  // a growth, a review request
        co_await settle;
        if (ctx_.failed()) co_return;
        BotTask pick = ctx_.tapWhenShown(GameStrategy::selectButtonPath(game), kTimeout);
        co_await pick;
        if (ctx_.failed()) co_return;
        // A loaded scene can still lie behind the curtain, so play starts only when the screen is
        // clear too.
        BotContext::Waiter opened = ctx_.until(
            [this, game] { return ctx_.sceneLoaded(game) && ctx_.screenClear(); }, kTimeout);
        if (!co_await opened) {
            ctx_.fail(game + " did not open");
            co_return;
        }
        ctx_.note("playing " + game);
        BotTask play = strategyFor(game).play(ctx_);
        co_await play;
    }
    if (ctx_.failed()) co_return;
    ctx_.note("every game visited");
    BotTask settle = TitleSettle::run(ctx_);
    co_await settle;
    if (ctx_.failed()) co_return;
    // Back on the title screen, the day's pictures are in the album now.
    BotTask back =
        ctx_.tapWhenShown("Title/TitleController/Canvas/CanvasGameSelect/ButtonBack", kTimeout);
    co_await back;
    if (ctx_.failed()) co_return;
    BotTask album = TitleTour::album(ctx_);
    co_await album;
}

std::unique_ptr<engine::FrameDriver> MakeAutoplayBot() {
    std::vector<std::string> games;
    for (const GameEntry& row : GameCatalog::games()) games.emplace_back(row.scene);
    auto bot = std::make_unique<AutoplayBot>(std::move(games));
    for (const GameEntry& row : GameCatalog::games()) bot->addStrategy(row.strategy());
    return bot;
}

}  // namespace Tamsel::Quillo14
