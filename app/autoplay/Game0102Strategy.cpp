#include "app/autoplay/Game0102Strategy.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/autoplay/BotContext.h"
#include "app/games/Draggable.h"
#include "app/games/Game0102.h"
#include "app/games/Game0102Scene.h"
#include "app/games/GridSnapTarget.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace Tamsel::Quillo14 {

namespace {

using L0102 = Game0102Layout;
constexpr int kColumns = GridSnapTarget::gridX, kRows = GridSnapTarget::gridY;
constexpr int kCellCount = kColumns * kRows;

const std::string kBot0102Scene = "Game0102";
const std::string kLoose = kBot0102Scene + "/FreeArea";
const std::string kPlaced = kBot0102Scene + "/GridArea";

constexpr double kBot0102Timeout = 15;
// A child's drag: this many moves along the way.
constexpr int kBot0102Moves = 8;
// Drags allowed for one board: every chip once, with room for some that miss.
constexpr int kBot0102MaxDrags = kCellCount * 3;
// A dropped chip settles (its 0.2 s on the board, then the snap) within this time; until then
// the bot neither takes it again nor aims at the cell it went for.
constexpr double kBot0102SettleSeconds = 0.45;
// Where on a taken cell the one deliberate drop lands: right of its centre, so the chip is
// pushed off to the right by the game's push distance.
constexpr float kOffCentre = 0.2f;
// A dragged chip shows this far above the finger.
constexpr float kBot0102Lift = Draggable::liftY;

constexpr engine::Rect kBoard{L0102::boardCentre.x - L0102::boardSize.x / 2,
                              L0102::boardCentre.y - L0102::boardSize.y / 2, L0102::boardSize.x,
                              L0102::boardSize.y};
constexpr float kCellW = L0102::boardSize.x / kColumns, kCellH = L0102::boardSize.y / kRows;

engine::Vec2 CellCentre(int cell) {
    const int column = cell % kColumns, row = cell / kColumns;
    return {kBoard.x + kCellW * (static_cast<float>(column) + 0.5f),
            kBoard.y + kCellH * (static_cast<float>(row) + 0.5f)};
}

// The cell under a point, or -1 off the board.
int CellAt(engine::Vec2 p) {
    if (!kBoard.contains(p)) return -1;
    const int column = std::min(kColumns - 1, static_cast<int>((p.x - kBoard.x) / kCellW));
    const int row = std::min(kRows - 1, static_cast<int>((p.y - kBoard.y) / kCellH));
    return row * kColumns + column;
}

std::vector<engine::GameObject*> Chips(const BotContext& ctx, const std::string& path) {
    std::vector<engine::GameObject*> out;
    if (engine::GameObject* area = ctx.find(path))
        for (const auto& chip : area->children())
            if (!chip->destroyRequested() && chip->activeInHierarchy()) out.push_back(chip.get());
    return out;
}

int Order(const engine::GameObject& chip) {
    auto* sprite = chip.getComponent<engine::SpriteRenderer>();
    return sprite ? sprite->sortingOrder() : 0;
}

// What the bot remembers of one board: the chips it let go a moment ago and the cells they went
// for, which the screen does not show as taken yet.
struct Board {
    struct Drop {
        engine::Ref<engine::GameObject> chip;
        int cell;
        double until;
    };
    std::vector<Drop> recent;

    void forget(double now) {
        std::erase_if(recent, [now](const Drop& d) { return now >= d.until || !d.chip; });
    }
    bool dropping(const engine::GameObject* chip) const {
        for (const Drop& d : recent)
            if (d.chip.get() == chip) return true;
        return false;
    }
    // Cells with a chip in them, and those a recent drop went for.
    std::array<bool, kCellCount> taken(const BotContext& ctx) const {
        std::array<bool, kCellCount> out{};
        for (engine::GameObject* chip : Chips(ctx, kPlaced))
            if (int c = CellAt(chip->transform().position().xy()); c >= 0) out[c] = true;
        for (const Drop& d : recent)
            if (d.cell >= 0) out[static_cast<size_t>(d.cell)] = true;
        return out;
    }
};

// The loose chip drawn on top of all the others (so nothing covers its centre), leaving out
// those still landing; null when none is left to take.
engine::GameObject* TopChip(const BotContext& ctx, const Board& board, int& loose) {
    engine::GameObject* pick = nullptr;
    loose = 0;
    for (engine::GameObject* chip : Chips(ctx, kLoose)) {
        ++loose;
        if (board.dropping(chip)) continue;
        if (!pick || Order(*chip) > Order(*pick)) pick = chip;
    }
    return pick;
}

// A loose chip within a hair of a point.
bool LooseChipAt(const BotContext& ctx, engine::Vec2 p) {
    for (engine::GameObject* chip : Chips(ctx, kLoose))
        if ((chip->transform().position().xy() - p).length() < 0.05f) return true;
    return false;
}

// How many chips sit in a cell (one at most, unless the game counts a cell twice).
int PlacedIn(const BotContext& ctx, int cell) {
    int n = 0;
    for (engine::GameObject* chip : Chips(ctx, kPlaced))
        n += CellAt(chip->transform().position().xy()) == cell ? 1 : 0;
    return n;
}

}  // namespace

// Awaits only named objects (see BotContext.cpp).
BotTask Game0102Strategy::fillBoard(BotContext& ctx, bool dropOnATakenCell) {
    const int chipCount = Game0102::chipsPerKind * static_cast<int>(L0102::chipTemplates.size());
    BotContext::Waiter appear = ctx.until(
        [&ctx, chipCount] {
            return static_cast<int>(Chips(ctx, kLoose).size()) >= chipCount && ctx.screenClear();
        },
        kBot0102Timeout);
    if (!co_await appear) {
        ctx.fail("the chips of Game0102 did not appear");
        co_return;
    }
    BotContext::Waiter popIn = ctx.seconds(0.5);
    co_await popIn;

    Board board;
    int drags = 0;
    for (;;) {
        board.forget(ctx.now());
        int loose = 0;
        engine::GameObject* chip = TopChip(ctx, board, loose);
        if (loose == 0) break;
        if (!chip) {  // only chips still landing: let them settle
            BotContext::Waiter settle = ctx.frames(1);
            co_await settle;
            continue;
        }
        if (++drags > kBot0102MaxDrags) {
            ctx.fail("Game0102: " + std::to_string(loose) + " chips would not go onto the board");
            co_return;
        }
        const std::array<bool, kCellCount> taken = board.taken(ctx);
        int cell = -1;
        bool onTaken = false;
        if (dropOnATakenCell && Chips(ctx, kPlaced).size() >= 3) {
            // A taken cell with room to its right on the board.
            for (int c = 0; c < kCellCount && cell < 0; ++c)
                if (taken[static_cast<size_t>(c)] && c % kColumns < kColumns - 1) cell = c;
            onTaken = cell >= 0;
        }
        // Otherwise the first free cell, filling the board from the bottom row up.
        for (int c = 0; c < kCellCount && cell < 0; ++c)
            if (!taken[static_cast<size_t>(c)]) cell = c;
        if (cell < 0) {  // every cell is taken or about to be: wait for the drops to land
            BotContext::Waiter settle = ctx.frames(1);
            co_await settle;
            continue;
        }
        const engine::Vec2 centre = CellCentre(cell);
        const engine::Vec2 aim = onTaken ? centre + engine::Vec2{kOffCentre, 0} : centre;
        auto from = ctx.screenOf(chip->transform().position());
        auto to = ctx.screenOf({aim.x, aim.y - kBot0102Lift, 0});
        if (!from || !to) {
            ctx.fail("Game0102: no main camera to aim with");
            co_return;
        }
        const engine::Ref<engine::GameObject> held(chip);
        BotTask move = ctx.drag(*from, *to, kBot0102Moves);
        co_await move;
        if (!onTaken) {
            board.recent.push_back({held, cell, ctx.now() + kBot0102SettleSeconds});
            continue;
        }
        // The deliberate drop onto a taken cell: the chip must be pushed off to the right and
        // stay loose, and the cell keep its one chip.
        dropOnATakenCell = false;
        BotContext::Waiter settle = ctx.seconds(kBot0102SettleSeconds);
        co_await settle;
        const engine::Vec2 pushed = centre + engine::Vec2{Game0102::pushDistance, 0};
        if (!LooseChipAt(ctx, pushed) || PlacedIn(ctx, cell) != 1) {
            ctx.fail("Game0102: a chip let go on a taken cell was not pushed off it");
            co_return;
        }
        ctx.note("Game0102: a chip dropped on a taken cell was pushed off");
    }
    BotTask complete = awaitPlayAgain(ctx, kBot0102Scene, "the board is full");
    co_await complete;
}

BotTask Game0102Strategy::play(BotContext& ctx) {
    BotTask rounds = playRounds(ctx, plays);
    co_await rounds;
}

BotTask Game0102Strategy::playRound(BotContext& ctx, int run) {
    BotTask fill = fillBoard(ctx, run == 1);
    co_await fill;
    if (!ctx.failed()) ctx.note("Game0102: board " + std::to_string(run) + " full");
}

}  // namespace Tamsel::Quillo14
