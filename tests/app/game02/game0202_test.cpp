// The figure game: parts of figures become targets, two parts of one shape (a car's wheels) each
// take one piece, and a whole board completes through the finger.
#include <set>

#include "Game02Fixture.h"
#include "app/games/Game0202Scene.h"
#include "engine/physics/Collider2D.h"

namespace {

using engine::Vec2;
using Tamsel::Quillo14::Game0202Layout;

// Plays the next board from this one board template alone (one board: it comes again).
void ShowOnly(Game02World& w, Tamsel::Quillo14::Game02& game, size_t board) {
    game.targetPoints = {Game0202Layout::BoardTemplate(board)};
    game.ActionAgain();
    w.world->advance(Tamsel::Quillo14::Game02::againWait + 0.1f);
}

TEST_F(Game0202World, EveryPartOfEveryFigureBecomesATargetWithAPieceOfItsShape) {
    for (size_t b = 0; b < Game0202Layout::Boards().size(); ++b) {
        SCOPED_TRACE(b);
        ShowOnly(*this, *game, b);
        std::vector<Tamsel::Quillo14::Game02Spot> parts;
        for (const auto& f : Game0202Layout::Boards()[b].figures)
            parts.insert(parts.end(), f.parts.begin(), f.parts.end());
        ASSERT_EQ(targets().size(), parts.size());
        std::multiset<std::string> pieceTypes, partTypes;
        for (size_t i = 0; i < parts.size(); ++i) {
            ShapeSnapTarget* t = targets()[i];
            EXPECT_EQ(t->type, parts[i].type);
            EXPECT_EQ(at(t), parts[i].at);
            EXPECT_FLOAT_EQ(t->snapDistance, 0.6f);
            // The part names its shape and cannot itself be picked up.
            EXPECT_EQ(t->gameObject().getComponent<Draggable>()->type, t->type);
            EXPECT_EQ(t->gameObject().getComponent<engine::Collider2D>(), nullptr);
            partTypes.insert(t->type);
        }
        for (Draggable* d : pieces()) pieceTypes.insert(d->type);
        EXPECT_EQ(pieceTypes, partTypes);
    }
}

TEST_F(Game0202World, TwoWheelsTakeOneWheelEachAndTheCarCompletesTheBoard) {
    ShowOnly(*this, *game, 1);  // the car and the flower
    std::vector<ShapeSnapTarget*> wheels;
    std::vector<Draggable*> wheelPieces;
    for (ShapeSnapTarget* t : targets())
        if (t->type == "wheel") wheels.push_back(t);
    for (Draggable* d : pieces())
        if (d->type == "wheel") wheelPieces.push_back(d);
    ASSERT_EQ(wheels.size(), 2u);
    ASSERT_EQ(wheelPieces.size(), 2u);

    drag(wheelPieces[0], at(wheels[0]));
    advance(0.2);
    ASSERT_TRUE(wheelPieces[0]->correct);
    EXPECT_EQ(at(wheelPieces[0]), at(wheels[0]));
    // The second wheel onto the filled one: it is taken, so the piece stays as dropped.
    drag(wheelPieces[1], at(wheels[0]) + Vec2{0.2f, 0});
    advance(0.2);
    EXPECT_FALSE(wheelPieces[1]->correct);
    EXPECT_LT((at(wheelPieces[1]) - (at(wheels[0]) + Vec2{0.2f, 0})).length(), 0.1f);
    EXPECT_EQ(starts("shape_correct"), 1);
    EXPECT_TRUE(wheelPieces[0]->correct);

    // The rest of the car and the flower, then the second wheel where it belongs.
    for (ShapeSnapTarget* t : targets()) {
        if (t->type == "wheel") continue;
        Draggable* piece = pieceOf(t->type);
        drag(piece, at(t));
        advance(0.2);
        EXPECT_TRUE(piece->correct) << t->type;
    }
    EXPECT_FALSE(game->isComplete);  // one wheel is missing
    EXPECT_EQ(retryAlpha(), 0.f);
    drag(wheelPieces[1], at(wheels[1]));
    advance(0.2);
    EXPECT_TRUE(wheelPieces[1]->correct);
    EXPECT_EQ(at(wheelPieces[1]), at(wheels[1]));
    EXPECT_TRUE(game->isComplete);
    EXPECT_EQ(retryAlpha(), 1.f);
    EXPECT_EQ(starts("shape_correct"), static_cast<int>(targets().size()));
}

TEST_F(Game0202World, PlacedPartsDrawBelowLoosePiecesAndThePieceOnTopIsTheOneTaken) {
    ShowOnly(*this, *game, 0);  // the house and the tree
    ShapeSnapTarget* wall = nullptr;
    for (ShapeSnapTarget* t : targets())
        if (t->type == "wall") wall = t;
    ASSERT_NE(wall, nullptr);
    Draggable* wallPiece = pieceOf("wall");
    drag(wallPiece, at(wall));
    advance(0.2);
    ASSERT_TRUE(wallPiece->correct);
    EXPECT_EQ(orderOf(wallPiece), Game02::placedOrder);
    // A loose piece laid over the placed wall is above it: a finger there takes the loose one.
    Draggable* trunk = pieceOf("trunk");
    drag(trunk, at(wall));
    advance(0.2);
    EXPECT_FALSE(trunk->correct);
    EXPECT_EQ(orderOf(trunk), Game02::looseOrder);
    const auto hits = events->raycastAll(screenOf(at(trunk)));
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject->getComponentInParent<Draggable>(), trunk);
}

}  // namespace
