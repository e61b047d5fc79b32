#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/core/GameController.h"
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

// The box-filling game: forty chips of four kinds pop up over the spring area; the child drags
// them into the box, where each one becomes a physics ball (its ghost) that falls and piles up
// with the others while the chip rides along. Forty balls complete the play.
class Game0101 : public GameController {
public:
    // How many chips of each kind a play has, and how many kinds there are.
    static constexpr int chipsPerKind = 10;
    static constexpr int kindCount = 4;
    static constexpr int chipCount = chipsPerKind * kindCount;
    // Ghosts live this far in front of the camera, in the box's walls.
    static constexpr float ghostDepth = 8.f;
    // The box in world units; the right and top edges are outside.
    static constexpr engine::Rect defaultBoxRect{-4.52f, -1.56f, 9.04f, 8.610001f};

    // Chips appear at random points of its 2D box collider's world bounds.
    engine::Ref<engine::GameObject> springArea;
    // Template names; entries 0 to 3 are used.
    std::vector<std::string> chipPrefabs;
    // The template of the physics body that stands in for a chip inside the box.
    std::string sphereGhostPrefabs;
    // The sorting order last given to a picked-up chip; only grows.
    int32_t orderInLayerCount = 2;
    engine::Rect boxRect = defaultBoxRect;
    // Parent of every chip, and of every ghost.
    engine::Ref<engine::GameObject> freeArea;
    engine::Ref<engine::GameObject> ghostT;

    std::string GetCaptureName() override { return "Game0101"; }
    void start() override;
    void GameStart() override;

    // A new, shuffled set of forty chips.
    void Create();
    void CreateChip(int index);
    // Every chip and every ghost goes.
    void Delete();

    void DraggablePointerDownCallBack(Draggable& piece,
                                      engine::PointerEventData& eventData) override;
    void DraggableBeginDragCallBack(Draggable& piece, engine::PointerEventData& eventData) override;
    void DraggableEndDragCallBack(Draggable& piece, engine::PointerEventData& eventData) override;

    // The retry panel's play-again button.
    void ActionAgain();

    // Ghosts that still count (one being destroyed this frame does not).
    int GhostCount() const;

private:
    engine::Routine _EndDrag(engine::Ref<Draggable> piece);
};

}  // namespace Tamsel::Quillo14
