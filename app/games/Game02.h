#pragma once
#include <map>
#include <string>
#include <vector>

#include "app/core/GameController.h"
#include "app/games/PrefabHolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/input/PointerEventData.h"

namespace engine::ui {
class Canvas;
}

namespace Tamsel::Quillo14 {

class Draggable;
class ShapeSnapTarget;

// The shape-matching games' common controller: a board copied from one of several board
// templates (never the previous play's), its targets (points with a shape type), and one loose
// piece per target at a shuffled start spot. A piece let go within the catch radius of a target
// of its own type glides onto it; when every piece is on a target of its type the play is
// complete. The variants say how a board's targets are found (Create).
class Game02 : public GameController {
public:
    // The stored board index means "none yet" until a play stores one.
    static constexpr int noBoard = 100;
    // How long a caught piece glides onto its target.
    static constexpr float snapSeconds = 0.0833333f;
    // Sorting orders of a piece: loose (and in hand) above the placed ones.
    static constexpr int looseOrder = 2;
    static constexpr int placedOrder = 1;
    // From the old board going to the new one showing, on play-again.
    static constexpr float againWait = 0.7f;

    std::vector<PrefabHolder> primitivePrefabs;
    // id → template name, built from primitivePrefabs when the controller is created.
    std::map<std::string, std::string> primitivePrefabDic;
    // Parent of every piece.
    engine::Ref<engine::GameObject> primitivesT;
    // Parent of the board copy in use.
    engine::Ref<engine::GameObject> targetsT;
    // Start-spot groups: the children of each mark the start positions of the pieces.
    std::vector<engine::Ref<engine::GameObject>> primitivePoints;
    // The board templates, by registered template name.
    std::vector<std::string> targetPoints;
    // The targets of the board in use, in creation order.
    std::vector<engine::Ref<ShapeSnapTarget>> shapeSnapTargets;

    void awake() override;
    void GameStart() override;
    // Places the pieces of the board shown and fills shapeSnapTargets; nothing here.
    virtual void Create(const std::vector<engine::Vec3>& points);

    // The template listed under id, or empty.
    std::string GetPrimitivePrefab(const std::string& id) const;
    // Chooses and shows a board, resets shapeSnapTargets, returns shuffled start positions.
    std::vector<engine::Vec3> Prepare();
    // A loose piece of type id at pos; null when id has no template.
    engine::GameObject* CreatePrimitive(const std::string& id, engine::Vec3 pos);
    // Every board copy and every piece goes.
    void Destroy();
    // Every piece rests on a target of its type (true with none).
    bool IsAllCorrect() const;
    // The idle hint: the first loose piece onto a free target of its type.
    std::optional<IdleHint::Move> HintMove() override;

    void DraggablePointerDownCallBack(Draggable& piece,
                                      engine::PointerEventData& eventData) override;
    void DraggableBeginDragCallBack(Draggable& piece, engine::PointerEventData& eventData) override;
    void DraggableEndDragCallBack(Draggable& piece, engine::PointerEventData& eventData) override;

    // The retry panel's play-again button.
    void ActionAgain();
    engine::Routine _ActionAgain();

    // The preference key of the board used last.
    std::string TargetPointIndexKey() { return GetCaptureName() + "TargetPointIndex"; }

protected:
    // The board copy's object named "board", or null.
    engine::GameObject* BoardOfCopy() const;

private:
    // The arrival of one glide of a piece onto a target.
    void Arrive(engine::Ref<Draggable> piece, engine::Ref<ShapeSnapTarget> target);
    // Target i is free for this piece: nobody holds it, or this piece does.
    bool FreeFor(size_t i, const Draggable& piece) const;
    void Release(const Draggable& piece);

    // Which piece holds each target of shapeSnapTargets (same index): a target takes one piece,
    // so a play is complete only when every target is filled.
    std::vector<engine::Ref<Draggable>> heldBy_;

    // A new board is on its way (between play-again and the board showing).
    bool againPending_ = false;
};

}  // namespace Tamsel::Quillo14
