#include "app/games/Game0102.h"

#include <cmath>
#include <tuple>
#include <utility>

#include "app/core/GameManager.h"
#include "app/games/Draggable.h"
#include "app/games/GridSnapTarget.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Canvas.h"

namespace Tamsel::Quillo14 {

namespace {

constexpr float k0102PopScale = 1.2f;
constexpr float k0102PopSeconds = 0.1f;
constexpr float k0102GrabSeconds = 0.1f;
constexpr float k0102ShrinkSeconds = 0.2f;
constexpr float kSnapSeconds = 0.1f;
constexpr float kClearSeconds = 0.5f;
constexpr float kClearStep = 0.01f;
constexpr float kRefillPause = 1.f;
constexpr float kSamePoint = 1e-4f;

void PlaySE0102(const char* id) {
    if (GameManager* gm = GameManager::Instance()) gm->playSE(id, 1);
}

// Keeps the chip where it is on the screen while it changes parent.
void MoveUnder(engine::GameObject& chip, engine::GameObject* parent) {
    if (!parent || chip.parent() == parent) return;
    const engine::Vec3 at = chip.transform().position();
    chip.setParent(parent);
    chip.transform().setPosition(at);
}

bool Gone(const engine::Ref<Draggable>& piece) {
    return !piece || piece->destroyRequested() || piece->gameObject().destroyRequested();
}

// Chips below a parent that are not on their way out, as handles: the list stays valid while
// chips change parent or go.
std::vector<engine::Ref<Draggable>> ChipsUnder(engine::GameObject* parent) {
    std::vector<engine::Ref<Draggable>> out;
    if (!parent) return out;
    for (const auto& child : parent->children())
        if (!child->destroyRequested())
            if (auto* piece = child->getComponent<Draggable>()) out.emplace_back(piece);
    return out;
}

}  // namespace

void Game0102::GameStart() {
    GameController::GameStart();
    StartRefill();
    CheckAndShowTutorialIfNeed(GameManager::prefKeyTutorialGame0102);
}

void Game0102::StartRefill() {
    refilling_ = true;
    refill_ = startRoutine(_ActionAgain());
}

engine::Routine Game0102::_ActionAgain() {
    refilling_ = true;
    // The board's chips first, column by column, one at a time.
    for (int column = 0; column < GridSnapTarget::gridX; ++column)
        for (int row = 0; row < GridSnapTarget::gridY; ++row) {
            GridSnapTarget* grid = gridSnapTarget.get();
            Draggable* piece = grid ? grid->Occupant(column, row) : nullptr;
            if (!piece || stateOf(*piece).shrinking) continue;
            ShrinkAway(*piece);
            co_await engine::WaitForSeconds(kClearStep);
        }
    // Then whatever the old play left outside the cells (a chip pushed off, one still landing):
    // it would be one too many for the new set's hundred cells.
    std::vector<engine::Ref<Draggable>> rest = ChipsUnder(freeArea.get());
    for (engine::Ref<Draggable>& piece : ChipsUnder(gridArea.get())) rest.push_back(piece);
    for (engine::Ref<Draggable>& piece : rest) {
        if (Gone(piece) || stateOf(*piece).shrinking) continue;
        ShrinkAway(*piece);
        co_await engine::WaitForSeconds(kClearStep);
    }
    co_await engine::WaitForSeconds(kRefillPause);
    for (int pass = 0; pass < chipsPerKind; ++pass)
        for (int k = 0; k < static_cast<int>(chipPrefabs.size()); ++k) CreateChip(k);
    refilling_ = false;
}

void Game0102::CreateChip(int index) {
    if (index < 0 || static_cast<size_t>(index) >= chipPrefabs.size() || !freeArea) {
        engine::Log::error("Game0102: no chip template {} or no free area", index);
        return;
    }
    engine::Vec2 lo{0, 0}, hi{0, 0};
    if (auto* area = springArea ? springArea->getComponent<engine::BoxCollider2D>() : nullptr) {
        const engine::Bounds2D b = area->bounds();
        lo = b.min;
        hi = b.max;
    }
    const float x = engine::Random::range(lo.x, hi.x);
    const float y = engine::Random::range(lo.y, hi.y);
    const std::string& name = chipPrefabs[static_cast<size_t>(index)];
    engine::GameObject* chip = world().instantiate(name, {x, y, 0}, name, freeArea.get());
    if (!chip) {
        engine::Log::error("Game0102: unknown chip template '{}'", name);
        return;
    }
    auto* piece = chip->getComponent<Draggable>();
    if (!piece) {
        // It could never be moved into a cell, so the play could never complete.
        engine::Log::error("Game0102: chip template '{}' has no Draggable", name);
        world().destroy(chip);
        return;
    }
    chips_[piece] = ChipState{};

    chip->transform().setLocalScale({0, 0, 0});
    Scale(*piece, k0102PopScale, k0102PopSeconds, engine::Ease::OutQuad);
    engine::Ref<Game0102> self(this);
    engine::Ref<Draggable> popped(piece);
    stateOf(*piece).scale.onComplete([self, popped] {
        if (self && !Gone(popped)) self->Scale(*popped, 1.f, k0102PopSeconds, engine::Ease::InQuad);
    });

    piece->type = std::to_string(index);
    ListenToDraggable(*piece);

    ++orderInLayerCount;
    if (auto* sprite = chip->getComponent<engine::SpriteRenderer>())
        sprite->setSortingOrder(orderInLayerCount);
}

void Game0102::Scale(Draggable& piece, float to, float seconds, engine::Ease ease) {
    ChipState& s = stateOf(piece);
    // One scale tween per chip: a newer one replaces what still runs, so a chip grabbed while
    // it pops up or shrinks ends at the scale the newest tween asks for.
    s.scale.kill();
    s.scale = engine::TransformTweens::scale(piece.transform(), to, seconds).setEase(ease);
}

void Game0102::Retire(Draggable& piece) {
    ChipState& s = stateOf(piece);
    if (s.retired) return;
    s.retired = true;
    if (s.drop) stopRoutine(s.drop);
    s.drop = {};
    s.move.kill();
    piece.canDrag = false;
    if (auto* collider = piece.gameObject().getComponent<engine::Collider2D>())
        collider->setEnabled(false);
}

void Game0102::ShrinkAway(Draggable& piece) {
    Retire(piece);
    ChipState& s = stateOf(piece);
    s.shrinking = true;
    Scale(piece, 0.f, kClearSeconds, engine::Ease::InSine);
    engine::Ref<Game0102> self(this);
    engine::Ref<Draggable> leaving(&piece);
    s.scale.onComplete([self, leaving] {
        if (!self || Gone(leaving)) return;
        self->chips_.erase(leaving.get());
        self->world().destroy(&leaving->gameObject());
    });
}

void Game0102::DraggablePointerDownCallBack(Draggable&, engine::PointerEventData&) {
    PlaySE0102("chip_grab");
}

void Game0102::DraggableBeginDragCallBack(Draggable& piece, engine::PointerEventData&) {
    ChipState& s = stateOf(piece);
    if (s.retired) return;  // its play is being cleared away
    ActionPlayGame();

    ++orderInLayerCount;
    // Picked up again: what its last drop still had to do (landing, snapping) is over.
    if (s.drop) stopRoutine(s.drop);
    s.drop = {};
    s.move.kill();
    Scale(piece, 1.f, k0102GrabSeconds, engine::Ease::InQuad);
    if (auto* sprite = piece.gameObject().getComponent<engine::SpriteRenderer>())
        sprite->setSortingOrder(orderInLayerCount);

    if (GridSnapTarget* grid = gridSnapTarget.get()) grid->RemoveDraggable(piece);
    // In the hand it sits in no cell, so it counts as loose until it lands in one.
    MoveUnder(piece.gameObject(), freeArea.get());
}

void Game0102::DraggableEndDragCallBack(Draggable& piece, engine::PointerEventData&) {
    ChipState& s = stateOf(piece);
    if (s.retired) return;
    if (s.drop) stopRoutine(s.drop);
    s.drop = {};
    s.drop = startRoutine(_EndDrag(engine::Ref<Draggable>(&piece)));
}

engine::Routine Game0102::_EndDrag(engine::Ref<Draggable> piece) {
    if (Gone(piece) || !gridSnapTarget) co_return;
    if (gridSnapTarget->Contains(*piece))
        Scale(*piece, onBoardScale, k0102ShrinkSeconds, engine::Ease::InQuad);
    co_await engine::WaitForSeconds(k0102ShrinkSeconds);

    // Play-again or a new grab stops this routine; a chip destroyed meanwhile ends it here.
    GridSnapTarget* grid = gridSnapTarget.get();
    if (Gone(piece) || !grid) co_return;
    ChipState& s = stateOf(*piece);
    s.drop = {};
    engine::GameObject& chip = piece->gameObject();
    const auto [point, placed, occupied] = grid->GetSnapPoint(*piece);
    if (placed) {
        s.move =
            engine::TransformTweens::move(chip.transform(), {point.x, point.y, 0}, kSnapSeconds);
        PlaySE0102("chip_correct");
        MoveUnder(chip, gridArea.get());
    } else if (occupied) {
        // Let go on the very centre (closer than a hundredth of a pixel, where only rounding
        // tells the two apart): no way to push but the default, to the right.
        engine::Vec2 away = chip.transform().position().xy() - point;
        const float length = away.length();
        away = length > kSamePoint ? away * (1.f / length) : engine::Vec2{1, 0};
        const engine::Vec2 to = point + away * pushDistance;
        s.move = engine::TransformTweens::move(chip.transform(), {to.x, to.y, 0}, kSnapSeconds);
        MoveUnder(chip, freeArea.get());
    } else {
        MoveUnder(chip, freeArea.get());
    }

    if (LooseChipCount() > 0) {
        HideRetryInfo();
    } else {
        CompleteRun(CentreOf(gridArea.get()));
    }
}

int Game0102::LooseChipCount() const {
    int n = 0;
    if (engine::GameObject* area = freeArea.get())
        for (const auto& child : area->children()) n += child->destroyRequested() ? 0 : 1;
    return n;
}

void Game0102::ActionAgain() {
    PlaySE0102("button");
    // A second press while the board is still being cleared: one new set is all it needs.
    if (refilling_) return;
    if (playing) CaptureRun();
    isComplete = false;
    playing = false;
    engine::Log::info("currentPlayTime:{}", playTime);
    HideRetryInfo();
    // The play is over: none of its chips can be taken any more, and drops still under way end
    // now, before they could land a chip in a cell that is being cleared.
    for (engine::GameObject* area : {freeArea.get(), gridArea.get()})
        for (engine::Ref<Draggable>& piece : ChipsUnder(area))
            if (!Gone(piece)) Retire(*piece);
    StartRefill();
}

}  // namespace Tamsel::Quillo14
