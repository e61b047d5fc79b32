#include "app/games/Game0101.h"

#include <cmath>

#include "app/core/GameManager.h"
#include "app/games/Draggable.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody3D.h"
#include "engine/render/Camera.h"
#include "engine/render/Physics2DRaycaster.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"

namespace Tamsel::Quillo14 {

namespace {

constexpr float kPopScale = 1.2f;
constexpr float kPopSeconds = 0.1f;
constexpr float kGrabSeconds = 0.1f;
constexpr float kInBoxScale = 0.7f;
constexpr float kShrinkSeconds = 0.2f;
constexpr float k0101SettleSeconds = 0.2f;
constexpr float kSpinImpulse = 0.1f;

void PlaySE0101(const char* id) {
    if (GameManager* gm = GameManager::Instance()) gm->playSE(id, 1);
}

// An object on its way out: destroyed this frame, or below something that is.
bool GoingAway(const engine::GameObject* obj) {
    for (; obj; obj = obj->parent())
        if (obj->destroyRequested()) return true;
    return false;
}

// Only one scale tween per chip at a time: a newer one replaces what still runs, so a chip
// grabbed mid-pop or mid-shrink ends at the scale the newest tween asks for.
engine::Tween ScaleChip(engine::GameObject& chip, float to, float seconds, engine::Ease ease) {
    engine::TweenManager::of(chip.world()).kill(chip.lifeToken());
    return engine::TransformTweens::scale(chip.transform(), to, seconds).setEase(ease);
}

// The position is read before the change of parent and put back after it, so the object does not
// jump; scale and rotation are not restored.
void SetParentKeepingWorld(engine::GameObject& obj, engine::GameObject* parent) {
    if (obj.parent() == parent) return;
    const engine::Vec3 at = obj.transform().position();
    obj.setParent(parent);
    obj.transform().setPosition(at);
}

}  // namespace

void Game0101::start() {
    GameController::start();
    GameManager* gm = GameManager::Instance();
    boxRect = defaultBoxRect;
    // Chips take touches through their colliders, which only a raycaster on the main camera
    // reaches; a main scene without one would leave the game unplayable.
    if (engine::Camera* cam = gm ? gm->mainCamera.get() : nullptr;
        cam && !cam->gameObject().getComponent<engine::Physics2DRaycaster>()) {
        engine::Log::warn("Game0101: the main camera had no Physics2DRaycaster; one is added");
        cam->gameObject().addComponent<engine::Physics2DRaycaster>();
    }
}

void Game0101::GameStart() {
    GameController::GameStart();
    Create();
    CheckAndShowTutorialIfNeed(GameManager::prefKeyTutorialGame0101);
}

void Game0101::Create() {
    std::vector<int> kinds;
    kinds.reserve(chipCount);
    for (int kind = 0; kind < kindCount; ++kind)
        for (int i = 0; i < chipsPerKind; ++i) kinds.push_back(kind);
    // Only the order is random: each kind gives 10 chips, 40 in all, the count the finish needs. A
    // chip that CreateChip refuses is not made up for.
    engine::Random::shuffleByGuid(kinds);
    for (int kind : kinds) CreateChip(kind);
}

void Game0101::CreateChip(int index) {
    if (index < 0 || static_cast<size_t>(index) >= chipPrefabs.size() || !freeArea) {
        engine::Log::error("Game0101: no chip template {} or no free area", index);
        return;
    }
    engine::Vec2 lo{0, 0}, hi{0, 0};
    if (auto* area = springArea ? springArea->getComponent<engine::BoxCollider2D>() : nullptr) {
        engine::Bounds2D b = area->bounds();
        lo = b.min;
        hi = b.max;
    }
    const float x = engine::Random::range(lo.x, hi.x);
    const float y = engine::Random::range(lo.y, hi.y);
    const std::string& name = chipPrefabs[static_cast<size_t>(index)];
    engine::GameObject* chip = world().instantiate(name, {x, y, 0}, name, freeArea.get());
    if (!chip) return;

    chip->transform().setLocalScale({0, 0, 0});
    engine::Ref<engine::GameObject> popped(chip);
    ScaleChip(*chip, kPopScale, kPopSeconds, engine::Ease::OutQuad).onComplete([popped] {
        if (popped) ScaleChip(*popped, 1.f, kPopSeconds, engine::Ease::InQuad);
    });

    auto* piece = chip->getComponent<Draggable>();
    if (!piece) {
        engine::Log::error("Game0101: chip template '{}' has no Draggable", name);
        return;
    }
    piece->type = std::to_string(index);
    ListenToDraggable(*piece);
}

void Game0101::Delete() {
    for (engine::GameObject* parent : {freeArea.get(), ghostT.get()}) {
        if (!parent) continue;
        for (const auto& child : parent->children()) world().destroy(child.get());
    }
}

void Game0101::DraggablePointerDownCallBack(Draggable&, engine::PointerEventData&) {
    PlaySE0101("chip_grab");
}

void Game0101::DraggableBeginDragCallBack(Draggable& piece, engine::PointerEventData&) {
    ActionPlayGame();

    // Starting from 2, the first chip picked up gets 3 and the next 4, so the latest one is drawn
    // on top.
    ++orderInLayerCount;
    ScaleChip(piece.gameObject(), 1.f, kGrabSeconds, engine::Ease::InQuad);
    if (auto* sprite = piece.gameObject().getComponent<engine::SpriteRenderer>())
        sprite->setSortingOrder(orderInLayerCount);

    // A chip still following its ghost would be set back to it every frame against the finger.
    // Destroying the ghost also takes the chip out of the count.
    piece.trackingGhost = false;
    if (engine::GameObject* ghost = piece.ghostGO.get()) world().destroy(ghost);
    piece.ghostGO.reset();
}

void Game0101::DraggableEndDragCallBack(Draggable& piece, engine::PointerEventData&) {
    startRoutine(_EndDrag(engine::Ref<Draggable>(&piece)));
}

engine::Routine Game0101::_EndDrag(engine::Ref<Draggable> piece) {
    if (!piece || GoingAway(&piece->gameObject())) co_return;
    const engine::Vec3 at = piece->transform().position();
    if (!boxRect.contains(at.xy())) co_return;

    engine::GameObject* ghost = world().instantiate(sphereGhostPrefabs, {at.x, at.y, ghostDepth},
                                                    "SphereGhost", ghostT.get());
    if (!ghost) co_return;
    const float angle = engine::Random::range(0.f, 360.f) * engine::kDeg2Rad;
    if (auto* body = ghost->getComponent<engine::Rigidbody3D>())
        body->addTorque(engine::Vec3{std::cos(angle), std::sin(angle), 0} * kSpinImpulse,
                        engine::ForceMode::Impulse);

    piece->ghostGO = ghost;
    piece->trackingGhost = true;
    ScaleChip(piece->gameObject(), kInBoxScale, kShrinkSeconds, engine::Ease::InQuad);

    co_await engine::WaitForSeconds(k0101SettleSeconds);

    // Play-again may have replaced every chip meanwhile: then this drop no longer matters.
    if (!piece || GoingAway(&piece->gameObject())) co_return;
    PlaySE0101("chip_correct");
    SetParentKeepingWorld(piece->gameObject(), freeArea.get());

    if (GhostCount() >= chipCount) {
        CompleteRun(CentreOf(ghostT.get()));
    }
}

int Game0101::GhostCount() const {
    int n = 0;
    if (engine::GameObject* parent = ghostT.get())
        for (const auto& child : parent->children())
            if (!child->destroyRequested()) ++n;
    return n;
}

void Game0101::ActionAgain() {
    PlaySE0101("button");
    if (playing) CaptureRun();
    Delete();
    Create();
    isComplete = false;
    playing = false;
    engine::Log::info("currentPlayTime:{}", playTime);
    HideRetryInfo();
}

}  // namespace Tamsel::Quillo14
