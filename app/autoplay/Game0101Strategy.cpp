#include "app/autoplay/Game0101Strategy.h"

#include <string>

#include "app/autoplay/BotContext.h"
#include "app/games/Draggable.h"
#include "app/games/Game0101.h"
#include "engine/core/GameObject.h"

namespace Tamsel::Quillo14 {

namespace {

const std::string kScene = "Game0101";
const std::string kChips = kScene + "/FreeArea";

constexpr double kBot0101Timeout = 15;
// A child's drag: this many moves along the way.
constexpr int kMoves = 12;
// Drags allowed for one box: every chip once, with room for a few that miss.
constexpr int kMaxDrags = Game0101::chipCount * 3;
// The chips drop in a row across the box's upper part, where nothing has piled up yet.
constexpr float kDropBelowTop = 1.6f;
constexpr int kDropColumns = 8;
// A dragged chip shows this far above the finger.
constexpr float kLift = Draggable::liftY;

bool InBox(engine::Vec3 p) {
    return Game0101::defaultBoxRect.contains(p.xy());
}

// Live chips still waiting outside the box; the last one is drawn on top of the others.
engine::GameObject* NextChip(const BotContext& ctx, int& waiting) {
    waiting = 0;
    engine::GameObject* area = ctx.find(kChips);
    if (!area) return nullptr;
    engine::GameObject* pick = nullptr;
    for (const auto& chip : area->children()) {
        if (chip->destroyRequested() || !chip->activeInHierarchy()) continue;
        if (InBox(chip->transform().position())) continue;
        ++waiting;
        pick = chip.get();
    }
    return pick;
}

int LiveChips(const BotContext& ctx) {
    engine::GameObject* area = ctx.find(kChips);
    int n = 0;
    if (area)
        for (const auto& chip : area->children())
            if (!chip->destroyRequested()) ++n;
    return n;
}

}  // namespace

// Awaits only named objects (see BotContext.cpp).
BotTask Game0101Strategy::fillBox(BotContext& ctx) {
    BotContext::Waiter appear =
        ctx.until([&ctx] { return LiveChips(ctx) >= Game0101::chipCount && ctx.screenClear(); },
                  kBot0101Timeout);
    if (!co_await appear) {
        ctx.fail("the chips of Game0101 did not appear");
        co_return;
    }
    BotContext::Waiter popIn = ctx.seconds(0.5);
    co_await popIn;
    const engine::Rect box = Game0101::defaultBoxRect;
    int drags = 0;
    for (;;) {
        int waiting = 0;
        engine::GameObject* chip = NextChip(ctx, waiting);
        if (!chip) break;
        if (++drags > kMaxDrags) {
            ctx.fail("Game0101: " + std::to_string(waiting) + " chips would not go into the box");
            co_return;
        }
        const int column = drags % kDropColumns;
        const float x = box.x + box.width * (static_cast<float>(column) + 0.5f) / kDropColumns;
        const float y = box.yMax() - kDropBelowTop;
        auto from = ctx.screenOf(chip->transform().position());
        auto to = ctx.screenOf({x, y - kLift, 0});
        if (!from || !to) {
            ctx.fail("Game0101: no main camera to aim with");
            co_return;
        }
        BotTask move = ctx.drag(*from, *to, kMoves);
        co_await move;
    }
    BotTask complete = awaitPlayAgain(ctx, kScene, "the box is full");
    co_await complete;
}

BotTask Game0101Strategy::play(BotContext& ctx) {
    BotTask rounds = playRounds(ctx, plays);
    co_await rounds;
}

BotTask Game0101Strategy::playRound(BotContext& ctx, int run) {
    BotTask fill = fillBox(ctx);
    co_await fill;
    if (!ctx.failed()) ctx.note("Game0101: box " + std::to_string(run) + " full");
}

}  // namespace Tamsel::Quillo14
