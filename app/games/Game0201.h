#pragma once
#include "app/games/Game02.h"

namespace Tamsel::Quillo14 {

// Simple shapes onto their outlines: every child of the board is one target, with its type (and
// catch radius) set by the board template; each gets the matching shape as a loose piece.
class Game0201 : public Game02 {
public:
    std::string GetCaptureName() override { return "Game0201"; }
    void Create(const std::vector<engine::Vec3>& points) override;
};

}  // namespace Tamsel::Quillo14
