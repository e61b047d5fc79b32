#include "app/autoplay/Game02Strategy.h"

#include <vector>

#include "app/autoplay/BotContext.h"
#include "app/games/Draggable.h"
#include "app/games/ShapeSnapTarget.h"
#include "engine/core/GameObject.h"

namespace Tamsel::Quillo14 {

namespace {

constexpr double kBot02Timeout = 15;
// A child's drag: this many moves along the way.
constexpr int kBot02Moves = 12;
// A drop this close to an outline's middle is on it.
constexpr float kOnTarget = 0.05f;
// What the bot waits after a drop for the glide and its sound.
constexpr double kSettle = 0.3;

// The outlines of the board shown, in board order.
std::vector<ShapeSnapTarget*> Targets(const BotContext& ctx, const std::string& game) {
    // A missing parent gives an empty list, which the waits below take as "not ready yet". Copies
    // already marked for destruction are skipped, or an old board's outlines could be counted with
    // the new ones after play-again.
    std::vector<ShapeSnapTarget*> out;
    if (engine::GameObject* boards = ctx.find(game + "/TargetsT"))
        for (const auto& copy : boards->children())
            if (!copy->destroyRequested()) copy->getComponentsInChildren<ShapeSnapTarget>(out);
    return out;
}

// Looks only at direct children, and passes over those without a Draggable. fillBoard compares
// this count with the number of outlines to know that the board is complete.
std::vector<Draggable*> Pieces(const BotContext& ctx, const std::string& game) {
    std::vector<Draggable*> out;
    if (engine::GameObject* area = ctx.find(game + "/PrimitivesT"))
        for (const auto& c : area->children())
            if (!c->destroyRequested())
                if (auto* d = c->getComponent<Draggable>()) out.push_back(d);
    return out;
}

// Depth is dropped, so distances between a piece and an outline are measured in the board's plane
// alone.
engine::Vec2 At(const engine::Component* c) {
    return c->transform().position().xy();
}

// The correct flag says that a piece has landed, but not on which outline; the distance settles
// that when two outlines share a type. With a limit of 0.05, a correct piece 0.04 away fills the
// outline and one 0.06 away does not.
bool Filled(const ShapeSnapTarget* t, const std::vector<Draggable*>& pieces) {
    for (const Draggable* d : pieces)
        if (d->correct && (At(d) - At(t)).length() <= kOnTarget) return true;
    return false;
}

// The name of the first live copy identifies the board, so play() can tell whether play-again
// brought another one.
std::string BoardShown(const BotContext& ctx, const std::string& game) {
    if (engine::GameObject* boards = ctx.find(game + "/TargetsT"))
        for (const auto& copy : boards->children())
            if (!copy->destroyRequested()) return copy->name();
    return {};
}

}  // namespace

// Awaits only named objects (see BotContext.cpp).
BotTask Game02Strategy::wrongDrop(BotContext& ctx) {
    const std::vector<ShapeSnapTarget*> targets = Targets(ctx, game_);
    Draggable* piece = nullptr;
    ShapeSnapTarget* other = nullptr;
    for (Draggable* d : Pieces(ctx, game_))
        for (ShapeSnapTarget* t : targets)
            if (!piece && t->type != d->type) {
                piece = d;
                other = t;
            }
    if (!piece) co_return;  // a board of one shape: no wrong outline to try
    engine::Ref<Draggable> ref(piece);
    const std::string otherType = other->type;
    const engine::Vec2 goal = At(other);
    auto from = ctx.screenOf(piece->transform().position());
    auto to = ctx.screenOf({goal.x, goal.y - Draggable::liftY, 0});
    if (!from || !to) {
        ctx.fail(game_ + ": no main camera to aim with");
        co_return;
    }
    BotTask move = ctx.drag(*from, *to, kBot02Moves);
    co_await move;
    BotContext::Waiter settle = ctx.seconds(kSettle);
    co_await settle;
    if (!ref) {
        ctx.fail(game_ + ": the piece went away");
        co_return;
    }
    if (ref->correct)
        ctx.fail(game_ + ": a " + ref->type + " landed on the outline of a " + otherType);
    else
        ctx.note(game_ + ": a " + ref->type + " stays off the " + otherType + " outline");
}

BotTask Game02Strategy::fillBoard(BotContext& ctx) {
    const std::string game = game_;
    BotContext::Waiter appear = ctx.until(
        [&ctx, &game] {
            return !Targets(ctx, game).empty() &&
                   Pieces(ctx, game).size() == Targets(ctx, game).size() && ctx.screenClear();
        },
        kBot02Timeout);
    if (!co_await appear) {
        ctx.fail(game_ + ": no board came");
        co_return;
    }
    const size_t count = Targets(ctx, game_).size();
    const size_t maxDrags = count * 3;
    for (size_t drags = 0;;) {
        const std::vector<Draggable*> pieces = Pieces(ctx, game_);
        Draggable* piece = nullptr;
        ShapeSnapTarget* target = nullptr;
        for (ShapeSnapTarget* t : Targets(ctx, game_)) {
            if (target || Filled(t, pieces)) continue;
            for (Draggable* d : pieces)
                if (!d->correct && d->type == t->type) {
                    piece = d;
                    target = t;
                    break;
                }
        }
        if (!piece) break;
        if (++drags > maxDrags) {
            ctx.fail(game_ + ": the " + target->type + " would not go onto its outline");
            co_return;
        }
        const engine::Vec2 goal = At(target);
        auto from = ctx.screenOf(piece->transform().position());
        auto to = ctx.screenOf({goal.x, goal.y - Draggable::liftY, 0});
        if (!from || !to) {
            ctx.fail(game_ + ": no main camera to aim with");
            co_return;
        }
        BotTask move = ctx.drag(*from, *to, kBot02Moves);
        co_await move;
        BotContext::Waiter settle = ctx.seconds(kSettle);
        co_await settle;
    }
    BotTask complete = awaitPlayAgain(ctx, game, "every outline is filled");
    co_await complete;
}

BotTask Game02Strategy::play(BotContext& ctx) {
    previous_.clear();
    BotTask rounds = playRounds(ctx, plays);
    co_await rounds;
}

BotTask Game02Strategy::playRound(BotContext& ctx, int run) {
    const std::string game = game_;
    BotContext::Waiter appear = ctx.until(
        [&ctx, &game] { return !Targets(ctx, game).empty() && ctx.screenClear(); }, kBot02Timeout);
    if (!co_await appear) {
        ctx.fail(game + ": no board came");
        co_return;
    }
    const std::string board = BoardShown(ctx, game);
    if (board == previous_) {
        ctx.fail(game + ": play-again showed the same board " + board);
        co_return;
    }
    if (run == 1) {
        BotTask wrong = wrongDrop(ctx);
        co_await wrong;
        if (ctx.failed()) co_return;
    }
    BotTask fill = fillBoard(ctx);
    co_await fill;
    if (ctx.failed()) co_return;
    ctx.note(game + ": board " + board + " filled");
    previous_ = board;
}

}  // namespace Tamsel::Quillo14
