#include "app/games/Game02.h"

#include "app/core/GameManager.h"
#include "app/games/Draggable.h"
#include "app/games/FigAnimation.h"
#include "app/games/ShapeSnapTarget.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/PrefsStore.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"

namespace Tamsel::Quillo14 {

namespace {

void PlaySE02(const char* id) {
    if (GameManager* gm = GameManager::Instance()) gm->playSE(id, 1);
}

// An object on its way out: destroyed this frame, or below something that is.
bool GoingAway02(const engine::GameObject* obj) {
    for (; obj; obj = obj->parent())
        if (obj->destroyRequested()) return true;
    return false;
}

void SetOrder(Draggable& piece, int order) {
    if (auto* group = piece.gameObject().getComponent<engine::SortingGroup>())
        group->setSortingOrder(order);
}

}  // namespace

void Game02::awake() {
    GameController::awake();
    // With a duplicate id the first holder wins, since emplace leaves an existing entry alone.
    for (const PrefabHolder& holder : primitivePrefabs)
        primitivePrefabDic.emplace(holder.id, holder.prefab);
}

void Game02::GameStart() {
    GameController::GameStart();
    Create(Prepare());
}

// Ignores the points, so with this version a board appears but no pieces are put out.
void Game02::Create(const std::vector<engine::Vec3>&) {}

std::optional<IdleHint::Move> Game02::HintMove() {
    if (againPending_ || !primitivesT) return std::nullopt;
    for (const auto& child : primitivesT->children()) {
        if (child->destroyRequested()) continue;
        auto* piece = child->getComponent<Draggable>();
        if (!piece || piece->correct) continue;
        for (size_t i = 0; i < shapeSnapTargets.size(); ++i) {
            ShapeSnapTarget* target = shapeSnapTargets[i].get();
            if (!target || target->type != piece->type || !FreeFor(i, *piece)) continue;
            IdleHint::Move m;
            m.from = piece->transform().position().xy();
            m.to = target->transform().position().xy();
            if (auto* body = child->getComponent<engine::SpriteRenderer>()) {
                m.look = body->sprite();
                m.lookSize = body->size();
            }
            return m;
        }
    }
    return std::nullopt;
}

// An unknown id gives an empty string, which CreatePrimitive takes as having no template.
std::string Game02::GetPrimitivePrefab(const std::string& id) const {
    auto it = primitivePrefabDic.find(id);
    return it == primitivePrefabDic.end() ? std::string() : it->second;
}

std::vector<engine::Vec3> Game02::Prepare() {
    auto& prefs = engine::PrefsStore::shared();
    const std::string key = TargetPointIndexKey();
    // A stored value that is no board index (of another type, negative, too large) equals no
    // draw, so any board may come.
    const int last = prefs.getInt(key, noBoard);
    const int boards = static_cast<int>(targetPoints.size());
    const int index =
        engine::Random::drawDifferent(last, [boards] { return engine::Random::range(0, boards); });

    std::vector<engine::Vec3> points;
    // One group is drawn and its children's positions become the points; without groups, or with
    // an empty handle, the list stays empty.
    if (!primitivePoints.empty()) {
        const int group = engine::Random::range(0, static_cast<int>(primitivePoints.size()));
        if (engine::GameObject* spots = primitivePoints[static_cast<size_t>(group)].get())
            for (const auto& spot : spots->children())
                points.push_back(spot->transform().position());
    }
    engine::Random::shuffleByGuid(points);

    // Cleared together and before the early return, so no holder of the old board can block a
    // target of the new one.
    shapeSnapTargets.clear();
    heldBy_.clear();
    if (boards == 0) {
        engine::Log::error("{}: no board templates", GetCaptureName());
        return points;
    }
    // Saved as soon as it is drawn, so the next draw knows this board even after a restart.
    prefs.setInt(key, index);
    prefs.save();
    const std::string& board = targetPoints[static_cast<size_t>(index)];
    if (engine::GameObject* copy = world().instantiate(board, {0, 0, 0}, board, targetsT.get()))
        copy->setActive(true);
    return points;
}

// Skips a copy already due for destruction, which may still be listed beside its replacement.
engine::GameObject* Game02::BoardOfCopy() const {
    if (!targetsT) return nullptr;
    for (const auto& copy : targetsT->children())
        if (!copy->destroyRequested()) return copy->find("board");
    return nullptr;
}

engine::GameObject* Game02::CreatePrimitive(const std::string& id, engine::Vec3 pos) {
    const std::string prefab = GetPrimitivePrefab(id);
    if (prefab.empty()) {
        engine::Log::warn("{}: no piece template for '{}'", GetCaptureName(), id);
        return nullptr;
    }
    engine::GameObject* obj = world().instantiate(prefab, pos, id, primitivesT.get());
    if (!obj) return nullptr;
    auto* piece = obj->getComponent<Draggable>();
    if (!piece) {
        engine::Log::error("{}: piece template '{}' has no Draggable", GetCaptureName(), prefab);
        return obj;
    }
    SetOrder(*piece, looseOrder);
    ListenToDraggable(*piece);
    return obj;
}

void Game02::Destroy() {
    for (engine::GameObject* parent : {targetsT.get(), primitivesT.get()}) {
        if (!parent) continue;
        for (const auto& child : parent->children()) world().destroy(child.get());
    }
}

// No pieces at all counts as all correct. With three pieces of which two are correct, the third
// makes it false.
bool Game02::IsAllCorrect() const {
    if (!primitivesT) return true;
    for (const auto& child : primitivesT->children()) {
        if (child->destroyRequested()) continue;
        auto* piece = child->getComponent<Draggable>();
        if (piece && !piece->correct) return false;
    }
    return true;
}

void Game02::DraggablePointerDownCallBack(Draggable& piece, engine::PointerEventData&) {
    PlaySE02("chip_grab");
    SetOrder(piece, looseOrder);
}

void Game02::DraggableBeginDragCallBack(Draggable& piece, engine::PointerEventData&) {
    ActionPlayGame();
    // In the hand the piece is on no target: a glide still running stops where it is (the drop
    // decides anew), and the target it held is free for others.
    engine::TweenManager::of(world()).kill(piece.gameObject().lifeToken());
    // Cleared at the grab, so another piece landing meanwhile cannot complete the play while this
    // one is in the hand.
    piece.correct = false;
    Release(piece);
    if (auto* fig = piece.gameObject().getComponent<FigAnimation>()) fig->ShowShadows();
}

bool Game02::FreeFor(size_t i, const Draggable& piece) const {
    if (i >= heldBy_.size()) return true;
    const Draggable* holder = heldBy_[i].get();
    return !holder || holder == &piece || GoingAway02(&holder->gameObject());
}

void Game02::Release(const Draggable& piece) {
    for (auto& holder : heldBy_)
        if (holder.get() == &piece) holder.reset();
}

void Game02::DraggableEndDragCallBack(Draggable& piece, engine::PointerEventData&) {
    if (GoingAway02(&piece.gameObject())) return;
    heldBy_.resize(shapeSnapTargets.size());
    const engine::Vec2 p = piece.transform().position().xy();
    engine::Ref<Draggable> ref(&piece);
    engine::Ref<Game02> self(this);
    for (size_t i = 0; i < shapeSnapTargets.size(); ++i) {
        ShapeSnapTarget* target = shapeSnapTargets[i].get();
        if (target && target->type == piece.type && target->NeedSnap(p) && FreeFor(i, piece)) {
            // Every target in reach starts a glide; the last one is where the piece ends, and
            // only that one holds it.
            Release(piece);
            heldBy_[i] = ref;
            const engine::Vec2 to = target->GetSnapPoint(p);
            engine::Ref<ShapeSnapTarget> tref(target);
            engine::TransformTweens::move(piece.transform(), {to.x, to.y, 0}, snapSeconds)
                .onComplete([self, ref, tref] {
                    if (self) self->Arrive(ref, tref);
                });
        } else {
            piece.correct = false;
        }
    }
}

void Game02::Arrive(engine::Ref<Draggable> ref, engine::Ref<ShapeSnapTarget> target) {
    Draggable* piece = ref.get();
    // Play-again took the board away during the glide.
    if (!piece || GoingAway02(&piece->gameObject())) return;
    if (auto* fig = piece->gameObject().getComponent<FigAnimation>()) fig->HideShadows();
    if (!target || target->type != piece->type) return;
    PlaySE02("shape_correct");
    piece->correct = true;
    SetOrder(*piece, placedOrder);
    if (IsAllCorrect()) {
        CompleteRun(CentreOf(targetsT.get()));
    }
}

void Game02::ActionAgain() {
    // A second press while the new board is on its way would bring two boards.
    if (againPending_) return;
    PlaySE02("button");
    if (playing) CaptureRun();
    isComplete = false;
    playing = false;
    engine::Log::info("currentPlayTime:{}", playTime);
    HideRetryInfo();
    startRoutine(_ActionAgain());
}

engine::Routine Game02::_ActionAgain() {
    againPending_ = true;
    Destroy();
    co_await engine::WaitForSeconds(againWait);
    // Lowered only after the wait, so presses are ignored for all of againWait and accepted again
    // once the new board is being made.
    againPending_ = false;
    Create(Prepare());
}

}  // namespace Tamsel::Quillo14
