#include "app/autoplay/Game0301Strategy.h"

#include <fmt/format.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/autoplay/BotContext.h"
#include "app/games/Draggable.h"
#include "app/games/Game0301.h"
#include "app/games/Game0301Scene.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace Tamsel::Quillo14 {

namespace {

const std::string kBot0301Scene = "Game0301";
constexpr double kBot0301Timeout = 15;
constexpr int kBot0301Moves = 12;
// A pallet sticker counts as seen when its whole body lies inside the window.
constexpr float kSeenX = Game0301Layout::windowSize.x / 2 - 0.7f;
// Where the thrown-away sticker is let go: well below the line, beside the pallet's middle.
constexpr engine::Vec2 kThrowAt{1.6f, Game0301::throwAwayY - 0.9f};

// Pads the number to two digits, so 7 gives "Picture07"; decorate pads the name of the spots group
// in the same way.
std::string Card(int id) {
    return fmt::format("Picture{:02d}", id);
}

std::string Path(const BotContext& ctx, const char* name) {
    return ctx.pathOf(kBot0301Scene, name);
}

// Live children of an object of the scene.
std::vector<engine::GameObject*> Children(const BotContext& ctx, const std::string& path) {
    // An absent parent and a parent without live children both give an empty list; callers don't
    // tell them apart.
    std::vector<engine::GameObject*> out;
    if (engine::GameObject* parent = ctx.find(path))
        for (const auto& c : parent->children())
            if (!c->destroyRequested()) out.push_back(c.get());
    return out;
}

// The pallet's stickers that show whole through its window, left to right.
std::vector<engine::GameObject*> SeenStickers(const BotContext& ctx) {
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* slot : Children(ctx, kBot0301Scene + "/ColorPallet")) {
        if (std::abs(slot->transform().position().x) > kSeenX) continue;
        for (const auto& s : slot->children())
            if (!s->destroyRequested()) out.push_back(s.get());
    }
    return out;
}

size_t Placed(const BotContext& ctx) {
    return Children(ctx, kBot0301Scene + "/StickersT").size();
}

bool PictureShown(const BotContext& ctx) {
    engine::GameObject* pict = ctx.find(kBot0301Scene + "/Pict");
    auto* r = pict ? pict->getComponent<engine::SpriteRenderer>() : nullptr;
    return r && r->sprite();
}

}  // namespace

// Awaits only named objects (see BotContext.cpp).
BotTask Game0301Strategy::pick(BotContext& ctx, int id) {
    const std::string card = Card(id);
    const char* paging = id > 4 ? "PageRight" : "PageLeft";
    BotContext::Waiter ready = ctx.until(
        [&] { return ctx.shown(Path(ctx, card.c_str())) || ctx.shown(Path(ctx, paging)); },
        kBot0301Timeout);
    if (!co_await ready) {
        ctx.fail("Game0301: the picture selector did not show");
        co_return;
    }
    if (!ctx.shown(Path(ctx, card.c_str()))) {
        BotTask page = ctx.tapWhenShown(Path(ctx, paging), kBot0301Timeout);
        co_await page;
        if (ctx.failed()) co_return;
    }
    BotTask choose = ctx.tapWhenShown(Path(ctx, card.c_str()), kBot0301Timeout);
    co_await choose;
    if (ctx.failed()) co_return;
    BotContext::Waiter opened =
        ctx.until([&ctx] { return ctx.shown(Path(ctx, "ButtonSelector")) && PictureShown(ctx); },
                  kBot0301Timeout);
    if (!co_await opened) {
        ctx.fail("Game0301: picture " + std::to_string(id) + " did not open");
        co_return;
    }
    ctx.note("Game0301: picture " + std::to_string(id) + " shown");
}

BotTask Game0301Strategy::scrollPallet(BotContext& ctx) {
    // Two steps right, then four left: both ways, past the middle.
    const std::string right = Path(ctx, "PalletRight"), left = Path(ctx, "PalletLeft");
    for (int k = 0; k < 6 && !ctx.failed(); ++k) {
        BotTask tap = ctx.tapWhenShown(k < 2 ? right : left, kBot0301Timeout);
        co_await tap;
    }
    BotContext::Waiter settle = ctx.seconds(Game0301::palletSeconds + 0.2);
    co_await settle;
}

BotTask Game0301Strategy::throwOneAway(BotContext& ctx) {
    std::vector<engine::GameObject*> seen = SeenStickers(ctx);
    if (seen.empty()) {
        ctx.fail("Game0301: no sticker shows in the pallet");
        co_return;
    }
    const size_t before = Placed(ctx);
    auto from = ctx.screenOf(seen[seen.size() / 2]->transform().position());
    auto to = ctx.screenOf({kThrowAt.x, kThrowAt.y - Draggable::liftY, 0});
    if (!from || !to) {
        ctx.fail("Game0301: no main camera to aim with");
        co_return;
    }
    BotTask move = ctx.drag(*from, *to, kBot0301Moves);
    co_await move;
    BotContext::Waiter gone = ctx.frames(2);
    co_await gone;
    if (Placed(ctx) != before || SeenStickers(ctx).size() != seen.size())
        ctx.fail("Game0301: a sticker let go below the line was not thrown away");
}

BotTask Game0301Strategy::decorate(BotContext& ctx, int id) {
    std::vector<engine::Vec3> spots;
    for (engine::GameObject* spot :
         Children(ctx, kBot0301Scene + fmt::format("/TargetPoints/Spots{:02d}", id)))
        spots.push_back(spot->transform().position());
    if (spots.empty()) {
        ctx.fail("Game0301: picture " + std::to_string(id) + " has no spots");
        co_return;
    }
    for (size_t k = 0; k < spots.size() && !ctx.failed(); ++k) {
        std::vector<engine::GameObject*> seen = SeenStickers(ctx);
        if (seen.empty()) {
            ctx.fail("Game0301: no sticker shows in the pallet");
            co_return;
        }
        auto from = ctx.screenOf(seen[k % seen.size()]->transform().position());
        auto to = ctx.screenOf({spots[k].x, spots[k].y - Draggable::liftY, 0});
        if (!from || !to) {
            ctx.fail("Game0301: no main camera to aim with");
            co_return;
        }
        BotTask move = ctx.drag(*from, *to, kBot0301Moves);
        co_await move;
    }
    if (ctx.failed()) co_return;
    // The back button wiggles once every spot is covered.
    BotContext::Waiter wiggle = ctx.until(
        [&ctx] {
            engine::GameObject* b = ctx.find(Path(ctx, "ButtonSelector"));
            return b && std::abs(b->transform().localEulerAngles().z) > 1.f;
        },
        3.0);
    if (!co_await wiggle) {
        ctx.fail("Game0301: every spot has a sticker but the button did not wiggle");
        co_return;
    }
    ctx.note("Game0301: picture " + std::to_string(id) + " decorated");
}

BotTask Game0301Strategy::backToSelector(BotContext& ctx) {
    // Let the wiggle finish first, as a child watching it would.
    BotContext::Waiter watch =
        ctx.seconds((Game0301::wigglePause + Game0301::wiggleSeconds) * Game0301::wiggleLoops);
    co_await watch;
    BotTask back = ctx.tapWhenShown(Path(ctx, "ButtonSelector"), kBot0301Timeout);
    co_await back;
    if (ctx.failed()) co_return;
    BotContext::Waiter cleared =
        ctx.until([&ctx] { return Placed(ctx) == 0 && !PictureShown(ctx); }, kBot0301Timeout);
    if (!co_await cleared) ctx.fail("Game0301: the picture was not cleared on the way back");
}

BotTask Game0301Strategy::play(BotContext& ctx) {
    BotTask first = pick(ctx, firstPicture);
    co_await first;
    if (ctx.failed()) co_return;
    BotTask scroll = scrollPallet(ctx);
    co_await scroll;
    if (ctx.failed()) co_return;
    BotTask thrown = throwOneAway(ctx);
    co_await thrown;
    if (ctx.failed()) co_return;
    BotTask decorated = decorate(ctx, firstPicture);
    co_await decorated;
    if (ctx.failed()) co_return;
    BotTask back = backToSelector(ctx);
    co_await back;
    if (ctx.failed()) co_return;
    BotTask second = pick(ctx, secondPicture);
    co_await second;
    if (ctx.failed()) co_return;
    BotTask decoratedAgain = decorate(ctx, secondPicture);
    co_await decoratedAgain;
    if (ctx.failed()) co_return;
    BotTask end = endGame(ctx, kBot0301Scene);
    co_await end;
}

}  // namespace Tamsel::Quillo14
