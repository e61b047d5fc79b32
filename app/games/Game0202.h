#pragma once
#include "app/games/Game02.h"

namespace Tamsel::Quillo14 {

// Figures built from parts (a house, a car, an animal...): every part of every figure on the
// board becomes a target of the type its Draggable names, with one loose piece per part.
class Game0202 : public Game02 {
public:
    std::string GetCaptureName() override { return "Game0202"; }
    void Create(const std::vector<engine::Vec3>& points) override;
};

}  // namespace Tamsel::Quillo14
