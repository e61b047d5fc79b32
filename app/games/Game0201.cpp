/*
 * Walks the children of the shown board, lists each one carrying a ShapeSnapTarget and asks for a
 * loose piece of its type while start spots last.
 */
#include "app/games/Game0201.h"

#include "app/games/ShapeSnapTarget.h"
#include "engine/core/Log.h"

namespace Tamsel::Quillo14 {

void Game0201::Create(const std::vector<engine::Vec3>& points) {
    engine::GameObject* board = BoardOfCopy();
    if (!board) return;
    size_t i = 0;
    for (const auto& child : board->children()) {
        auto* target = child->getComponent<ShapeSnapTarget>();
        // Skipped children use up no start spot, so points[i] belongs to the i-th target, not the
        // i-th child.
        if (!target) continue;
        if (i < points.size())
            CreatePrimitive(target->type, points[i]);
        else
            engine::Log::warn("Game0201: no start spot for target {}", i);
        shapeSnapTargets.emplace_back(target);
        ++i;
    }
}

}  // namespace Tamsel::Quillo14
