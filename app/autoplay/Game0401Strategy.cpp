#include "app/autoplay/Game0401Strategy.h"

#include <string>

#include "app/autoplay/BotContext.h"
#include "app/games/Draggable.h"
#include "app/games/Game0401.h"
#include "engine/core/GameObject.h"

namespace Tamsel::Quillo14 {

namespace {

const std::string kBot0401Scene = "Game0401";
const std::string kPegs = kBot0401Scene + "/Clips";
const std::string kCards = kBot0401Scene + "/ColorChips";

constexpr double kBot0401Timeout = 15;
constexpr int kBot0401Moves = 12;
// Drags allowed for one play: every peg once, with room for a few that miss.
constexpr int kBot0401MaxDrags = Game0401::colorCount * 3;
// Where the finger takes a peg: on its body, left of its origin (the peg reaches 1.7 units
// left and 0.4 right of it).
constexpr float kGrabLeft = 0.7f;
// Where a clipped peg's origin goes: right against the drag limit, its jaws over the card.
constexpr float kClipX = 0.4f;
// A drop short of the cards, still in the peg's row: outside the clip zone.
constexpr float kShortX = Game0401::clipMaxX + 0.9f;

bool Live(const engine::GameObject& g) {
    return !g.destroyRequested() && g.activeInHierarchy();
}

// The first peg (in row order) not yet clipped on, and how many are waiting.
engine::GameObject* NextPeg(const BotContext& ctx, int& waiting) {
    waiting = 0;
    engine::GameObject* pegs = ctx.find(kPegs);
    if (!pegs) return nullptr;
    engine::GameObject* pick = nullptr;
    for (const auto& peg : pegs->children()) {
        if (!Live(*peg)) continue;
        if (Game0401::InClipZone(peg->transform().position().xy())) continue;
        ++waiting;
        if (!pick) pick = peg.get();
    }
    return pick;
}

int LivePegs(const BotContext& ctx) {
    engine::GameObject* pegs = ctx.find(kPegs);
    int n = 0;
    if (pegs)
        for (const auto& peg : pegs->children()) n += Live(*peg) ? 1 : 0;
    return n;
}

// The colour group the cards show: the group whose first colour the top card has.
int ShownGroup(const BotContext& ctx) {
    engine::GameObject* cards = ctx.find(kCards);
    if (!cards) return -1;
    for (const auto& card : cards->children()) {
        if (!Live(*card)) continue;
        auto* piece = card->getComponent<Draggable>();
        if (!piece) continue;
        for (int g = 0; g < Game0401::groupCount; ++g)
            for (const char* c : Game0401::definedColors[static_cast<size_t>(g)])
                if (piece->type == c) return g;
    }
    return -1;
}

}  // namespace

// Awaits only named objects (see BotContext.cpp).
BotTask Game0401Strategy::clipAll(BotContext& ctx, bool missFirst) {
    BotContext::Waiter appear =
        ctx.until([&ctx] { return LivePegs(ctx) >= Game0401::colorCount && ctx.screenClear(); },
                  kBot0401Timeout);
    if (!co_await appear) {
        ctx.fail("the pegs of Game0401 did not appear");
        co_return;
    }
    int drags = 0;
    bool missed = !missFirst;
    for (;;) {
        int waiting = 0;
        engine::GameObject* peg = NextPeg(ctx, waiting);
        if (!peg) break;
        if (++drags > kBot0401MaxDrags) {
            ctx.fail("Game0401: " + std::to_string(waiting) + " pegs would not clip on");
            co_return;
        }
        const engine::Vec3 at = peg->transform().position();
        const float toX = missed ? kClipX : kShortX;
        auto from = ctx.screenOf({at.x - kGrabLeft, at.y, 0});
        auto to = ctx.screenOf({toX - kGrabLeft, at.y, 0});
        if (!from || !to) {
            ctx.fail("Game0401: no main camera to aim with");
            co_return;
        }
        BotTask move = ctx.drag(*from, *to, kBot0401Moves);
        co_await move;
        if (!missed) {
            missed = true;
            // Let go short of the cards: it must not count, nor complete anything.
            auto* piece = peg->getComponent<Draggable>();
            if (!piece || piece->correct ||
                Game0401::InClipZone(peg->transform().position().xy())) {
                ctx.fail("Game0401: a peg let go outside the clip zone counted");
                co_return;
            }
            ctx.note("Game0401: a peg let go short of the cards did not count");
        }
    }
    BotTask complete = awaitPlayAgain(ctx, kBot0401Scene, "every peg is clipped on");
    co_await complete;
}

BotTask Game0401Strategy::play(BotContext& ctx) {
    firstGroup_ = -1;
    BotTask rounds = playRounds(ctx, plays);
    co_await rounds;
}

BotTask Game0401Strategy::playRound(BotContext& ctx, int run) {
    const int group = ShownGroup(ctx);
    if (group < 0) {
        ctx.fail("Game0401: the cards show no colour group");
        co_return;
    }
    if (run == 1) {
        firstGroup_ = group;
    } else if (group == firstGroup_) {
        ctx.fail("Game0401: play-again kept colour group " + std::to_string(group));
        co_return;
    }
    BotTask clip = clipAll(ctx, run == 1);
    co_await clip;
    if (ctx.failed()) co_return;
    ctx.note("Game0401: play " + std::to_string(run) + " complete with colour group " +
             std::to_string(group));
}

}  // namespace Tamsel::Quillo14
