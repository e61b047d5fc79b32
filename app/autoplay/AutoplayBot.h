#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay/AdCloser.h"
#include "app/autoplay/BotContext.h"
#include "app/autoplay/BotTask.h"
#include "app/autoplay/DialogAnswerer.h"
#include "app/autoplay/GameStrategy.h"
#include "engine/runtime/FrameDriver.h"

namespace Tamsel::Quillo14 {

// --autoplay: plays the app as a child would, through pointer events only. From the title it
// taps start, then picks every game on the game-select screen in turn, plays it with the game's
// strategy (or just ends it with the end button) and comes back to the title. When every game
// has been visited the run ends with exit status 0; anything that does not show up in time ends
// it with status 1 and a line on standard error.
class AutoplayBot : public engine::FrameDriver {
public:
    // App seconds after which the bot gives up, whatever it is doing.
    static constexpr double maxSeconds = 900;

    // The games are visited in this order.
    explicit AutoplayBot(std::vector<std::string> games);

    // A strategy replaces the default (end button) for its game.
    void addStrategy(std::unique_ptr<GameStrategy> strategy);

    bool beforeFrame(engine::Runtime& runtime) override;
    int exitCode() const override { return ctx_.failed() ? 1 : 0; }

private:
    BotTask run();
    GameStrategy& strategyFor(const std::string& game);

    std::vector<std::string> games_;
    std::map<std::string, std::unique_ptr<GameStrategy>> strategies_;
    BotContext ctx_;
    AdCloser adCloser_;       // interstitials are closed by their close button, whatever runs
    DialogAnswerer dialogs_;  // so is every dialog, between the bot's own gestures
    BotTask task_;
    bool started_ = false;
};

// The bot with every game of the app and the strategies written so far.
std::unique_ptr<engine::FrameDriver> MakeAutoplayBot();

}  // namespace Tamsel::Quillo14
