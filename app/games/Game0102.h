#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/core/GameController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/input/PointerEventData.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Canvas;
}

namespace Tamsel::Quillo14 {

class Draggable;
class GridSnapTarget;

// The grid-filling game: twenty chips of each kind pop up over the spring area; the child drags
// them onto a board of 10 × 10 cells. A chip let go over the board shrinks to half size and
// snaps into the cell under it when that cell is free; over an occupied cell it is pushed aside
// and stays loose. The play is complete when no chip is loose.
class Game0102 : public GameController {
public:
    // Chips of each kind in a play; with five kinds the play fills the board exactly.
    static constexpr int chipsPerKind = 20;
    // A chip in a cell, and one let go over the board, shows at this scale.
    static constexpr float onBoardScale = 0.5f;
    // How far a chip dropped on an occupied cell is pushed from that cell's centre.
    static constexpr float pushDistance = 0.8f;

    // Chips appear at random points of its 2D box collider's world bounds.
    engine::Ref<engine::GameObject> springArea;
    // Template names; every entry is used.
    std::vector<std::string> chipPrefabs;
    // The sorting order last given to a chip; only grows.
    int32_t orderInLayerCount = 2;
    engine::Ref<GridSnapTarget> gridSnapTarget;
    // Parent of every loose chip, and of every chip that sits in a cell.
    engine::Ref<engine::GameObject> freeArea;
    engine::Ref<engine::GameObject> gridArea;

    std::string GetCaptureName() override { return "Game0102"; }
    void GameStart() override;

    // The refill: the board's chips (and any chip left over from the play) shrink away one by
    // one, then a new set pops up.
    engine::Routine _ActionAgain();
    void CreateChip(int index);

    void DraggablePointerDownCallBack(Draggable& piece,
                                      engine::PointerEventData& eventData) override;
    void DraggableBeginDragCallBack(Draggable& piece, engine::PointerEventData& eventData) override;
    void DraggableEndDragCallBack(Draggable& piece, engine::PointerEventData& eventData) override;

    // The retry panel's play-again button.
    void ActionAgain();

    // Loose chips that still count (one being destroyed does not), and whether a refill runs.
    int LooseChipCount() const;
    bool refilling() const { return refilling_; }

private:
    // What the game keeps per chip: its running tweens, its drop routine, and whether it
    // belongs to a play that is over (it takes no touches) and is already shrinking away.
    struct ChipState {
        engine::Tween scale;
        engine::Tween move;
        engine::RoutineHandle drop;
        bool retired = false;
        bool shrinking = false;
    };

    engine::Routine _EndDrag(engine::Ref<Draggable> piece);
    ChipState& stateOf(const Draggable& piece) { return chips_[&piece]; }
    void Scale(Draggable& piece, float to, float seconds, engine::Ease ease);
    // Out of play: no more touches, no drop still to finish.
    void Retire(Draggable& piece);
    // Retired, the chip shrinks to nothing and is destroyed.
    void ShrinkAway(Draggable& piece);
    void StartRefill();

    std::unordered_map<const Draggable*, ChipState> chips_;
    engine::RoutineHandle refill_;
    bool refilling_ = false;
};

}  // namespace Tamsel::Quillo14
