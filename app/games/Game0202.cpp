/*
 * Turns each figure part that has a Draggable into a snap target of the same type and asks for a
 * matching loose piece while start spots last.
 */
#include "app/games/Game0202.h"

#include "app/games/Draggable.h"
#include "app/games/ShapeSnapTarget.h"
#include "engine/core/Log.h"

namespace Tamsel::Quillo14 {

void Game0202::Create(const std::vector<engine::Vec3>& points) {
    engine::GameObject* board = BoardOfCopy();
    if (!board) return;
    size_t i = 0;
    for (const auto& figure : board->children()) {
        for (const auto& part : figure->children()) {
            auto* shape = part->getComponent<Draggable>();
            if (!shape) continue;
            auto* target = part->addComponent<ShapeSnapTarget>();
            target->type = shape->type;
            if (i < points.size())
                CreatePrimitive(target->type, points[i]);
            else
                engine::Log::warn("Game0202: no start spot for part {}", i);
            shapeSnapTargets.emplace_back(target);
            // The count runs on across figures: after a house of three parts, the tree's first
            // part takes points[3].
            ++i;
        }
    }
}

}  // namespace Tamsel::Quillo14
