// The simple-shape game: the board choice, the start spots, the catch radius, drops of the
// wrong type, completion, pieces grabbed mid-glide and play-again.
#include <set>

#include "Game02Fixture.h"
#include "app/core/ScreenShotWriter.h"
#include "app/games/Game0201Scene.h"
#include "app/ui/CompletionCheer.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Vec2;
using Tamsel::Quillo14::Game0201Layout;

constexpr int kBoards = 3;

int BoardIndexOf(const std::string& copy) {
    for (int i = 0; i < kBoards; ++i)
        if (copy == Game0201Layout::BoardTemplate(static_cast<size_t>(i))) return i;
    return -1;
}

void PlayAgain(Game02World& w, Tamsel::Quillo14::Game02& game) {
    game.ActionAgain();
    w.world->advance(Tamsel::Quillo14::Game02::againWait + 0.1f);
}

TEST_F(Game0201World, StartsWithOneLoosePiecePerTargetOnTheSpotsOfOneGroup) {
    const int shown = BoardIndexOf(boardShown());
    ASSERT_GE(shown, 0) << boardShown();
    EXPECT_EQ(storedIndex(), shown);
    const auto& layout = Game0201Layout::Boards()[static_cast<size_t>(shown)];
    ASSERT_EQ(targets().size(), layout.size());
    std::multiset<std::string> targetTypes, pieceTypes;
    for (size_t i = 0; i < layout.size(); ++i) {
        EXPECT_EQ(targets()[i]->type, layout[i].type);  // in board order
        EXPECT_EQ(at(targets()[i]), layout[i].at);
        EXPECT_FLOAT_EQ(targets()[i]->snapDistance, Game0201Layout::catchRadius);
        targetTypes.insert(targets()[i]->type);
    }
    // Every piece stands on a different spot, all of one group.
    std::set<size_t> groups;
    std::set<std::pair<float, float>> used;
    for (Draggable* d : pieces()) {
        pieceTypes.insert(d->type);
        EXPECT_FALSE(d->correct);
        EXPECT_EQ(orderOf(d), Game02::looseOrder);
        EXPECT_EQ(cutoffOf(d), 1.f);
        used.insert({at(d).x, at(d).y});
        const auto& spotGroups = Game0201Layout::SpotGroups();
        for (size_t g = 0; g < spotGroups.size(); ++g)
            if (std::find(spotGroups[g].begin(), spotGroups[g].end(), at(d)) != spotGroups[g].end())
                groups.insert(g);
    }
    EXPECT_EQ(pieceTypes, targetTypes);
    EXPECT_EQ(used.size(), pieces().size());
    EXPECT_EQ(groups.size(), 1u);
    EXPECT_FALSE(game->playing);
    EXPECT_EQ(retryAlpha(), 0.f);
    EXPECT_EQ(game->canvasTutorial.get(), nullptr);  // no tutorial in this game
}

TEST_F(Game0201World, EveryNewPlayAvoidsTheBoardOfThePreviousOne) {
    std::set<std::string> seen{boardShown()};
    for (int play = 0; play < 8; ++play) {
        const std::string before = boardShown();
        PlayAgain(*this, *game);
        const std::string now = boardShown();
        EXPECT_NE(now, before);
        EXPECT_EQ(BoardIndexOf(now), storedIndex());
        EXPECT_EQ(game->targetsT->childCount(), 1u);
        EXPECT_EQ(pieces().size(), targets().size());
        seen.insert(now);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(kBoards));

    // With two boards they alternate; with one, it comes again.
    game->targetPoints.resize(2);
    PlayAgain(*this, *game);
    for (int play = 0; play < 5; ++play) {
        const int before = storedIndex();
        PlayAgain(*this, *game);
        EXPECT_EQ(storedIndex(), 1 - before);
        EXPECT_EQ(BoardIndexOf(boardShown()), 1 - before);
    }
    game->targetPoints.resize(1);
    for (int play = 0; play < 2; ++play) {
        PlayAgain(*this, *game);
        EXPECT_EQ(storedIndex(), 0);
        EXPECT_EQ(boardShown(), Game0201Layout::BoardTemplate(0));
    }
}

// A stored board index that is no index reads as "none yet": any board may come, the play
// starts, and a real index is stored.
struct StoredCase {
    const char* what;
    void (*store)(engine::PrefsStore&, const std::string& key);
};
class Game0201StoredIndex : public Game0201Unopened,
                            public ::testing::WithParamInterface<StoredCase> {};

TEST_P(Game0201StoredIndex, ReadsAsNoneAndThePlayStarts) {
    GetParam().store(engine::PrefsStore::shared(), storedKey());
    openGame();
    const int shown = BoardIndexOf(boardShown());
    ASSERT_GE(shown, 0);
    EXPECT_EQ(storedIndex(), shown);
    EXPECT_EQ(pieces().size(), Game0201Layout::Boards()[static_cast<size_t>(shown)].size());
    EXPECT_EQ(pieces().size(), targets().size());
}

INSTANTIATE_TEST_SUITE_P(
    BadValues, Game0201StoredIndex,
    ::testing::Values(StoredCase{"text", [](engine::PrefsStore& p,
                                            const std::string& k) { p.setString(k, "2"); }},
                      StoredCase{"negative", [](engine::PrefsStore& p,
                                                const std::string& k) { p.setInt(k, -7); }},
                      StoredCase{"too large", [](engine::PrefsStore& p,
                                                 const std::string& k) { p.setInt(k, 3); }},
                      StoredCase{"a float", [](engine::PrefsStore& p,
                                               const std::string& k) { p.setFloat(k, 1); }}),
    [](const auto& info) {
        std::string n = info.param.what;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

TEST_F(Game0201World, TheStoredBoardIsSavedAtOnce) {
    // What a restart would read: the store on disk, not only this process's values.
    EXPECT_FALSE(engine::PrefsStore::shared().hasUnsavedChanges());
    EXPECT_EQ(BoardIndexOf(boardShown()), storedIndex());
}

// The catch radius, inside, exactly at and just outside, with the piece placed exactly and the
// drop handed to the game as the piece reports it. A target moved to x = 0 makes the distance
// exact in floats.
TEST_F(Game0201World, APieceWithinTheCatchRadiusGlidesOntoItsTargetAndOthersStay) {
    const float r = Game0201Layout::catchRadius;
    struct Case {
        const char* what;
        float dx;
        bool caught;
    } cases[] = {
        {"well inside", 0.5f, true},
        {"exactly at the radius", r, true},
        {"just outside", r + 0.01f, false},
    };
    engine::PointerEventData e;
    size_t next = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShapeSnapTarget* target = targets()[next++];
        const float y = at(target).y;
        target->transform().setPosition({0, y, 0});
        Draggable* piece = pieceOf(target->type);
        ASSERT_NE(piece, nullptr);
        const int sounds = starts("shape_correct");
        game->DraggableBeginDragCallBack(*piece, e);
        piece->transform().setPosition({c.dx, y, 0});
        game->DraggableEndDragCallBack(*piece, e);
        step(2);
        EXPECT_FALSE(piece->correct);  // still gliding
        advance(0.1);
        EXPECT_EQ(piece->correct, c.caught);
        EXPECT_EQ(starts("shape_correct"), sounds + (c.caught ? 1 : 0));
        EXPECT_EQ(orderOf(piece), c.caught ? Game02::placedOrder : Game02::looseOrder);
        EXPECT_EQ(at(piece), (c.caught ? Vec2{0, y} : Vec2{c.dx, y}));
    }
    EXPECT_FALSE(game->isComplete);
}

TEST_F(Game0201World, AShapeDroppedOnAnOutlineOfAnotherShapeStaysWhereItIs) {
    ShapeSnapTarget* other = targets()[1];
    Draggable* piece = pieceOf(targets()[0]->type);
    ASSERT_NE(piece, nullptr);
    ASSERT_NE(piece->type, other->type);
    drag(piece, at(other));
    advance(0.3);
    EXPECT_FALSE(piece->correct);
    EXPECT_LT((at(piece) - at(other)).length(), 0.1f);  // where the finger left it
    EXPECT_EQ(orderOf(piece), Game02::looseOrder);
    EXPECT_EQ(starts("shape_correct"), 0);
    EXPECT_EQ(starts("chip_grab"), 1);
    EXPECT_EQ(cutoffOf(piece), 0.f);  // dropped without landing: the shadows stay
    EXPECT_TRUE(game->playing);

    // On its own outline it lands.
    drag(piece, at(targets()[0]));
    advance(0.3);
    EXPECT_TRUE(piece->correct);
    EXPECT_EQ(at(piece), at(targets()[0]));
    EXPECT_EQ(starts("shape_correct"), 1);
    EXPECT_EQ(cutoffOf(piece), 1.f);
}

TEST_F(Game0201World, FillingEveryOutlineCompletesThePlayOnce) {
    auto& rt = engine::ui::RectTransform::of(*game->retryInfo);
    const std::vector<ShapeSnapTarget*> all = targets();
    for (size_t i = 0; i < all.size(); ++i) {
        Draggable* piece = pieceOf(all[i]->type);
        ASSERT_NE(piece, nullptr);
        drag(piece, at(all[i]));
        advance(0.2);
        ASSERT_TRUE(piece->correct) << all[i]->type;
        EXPECT_EQ(game->isComplete, i + 1 == all.size());
        EXPECT_EQ(retryAlpha(), i + 1 == all.size() ? 1.f : 0.f);
    }
    advance(0.7);
    EXPECT_NEAR(rt.anchoredPosition().y, 480.f, 0.5f);
    EXPECT_EQ(starts("shape_correct"), static_cast<int>(all.size()));
    EXPECT_EQ(game->cheer->plays(), 1);
    EXPECT_EQ(starts("cheer"), 1);

    // A placed piece taken off and left elsewhere is no longer right; the panel stays.
    Draggable* first = pieceOf(all[0]->type);
    drag(first, {0, -4});
    advance(0.3);
    EXPECT_FALSE(first->correct);
    EXPECT_FALSE(game->IsAllCorrect());
    EXPECT_EQ(retryAlpha(), 1.f);
    // Back on its outline: right again, and the panel does not come a second time.
    drag(first, at(all[0]));
    advance(0.3);
    EXPECT_TRUE(game->IsAllCorrect());
    EXPECT_NEAR(rt.anchoredPosition().y, 480.f, 0.5f);
    EXPECT_EQ(game->cheer->plays(), 1);
}

TEST_F(Game0201World, APieceGrabbedDuringItsGlideEndsWhereTheFingerLeavesIt) {
    ShapeSnapTarget* target = targets()[0];
    Draggable* piece = pieceOf(target->type);
    engine::PointerEventData e;
    game->DraggableBeginDragCallBack(*piece, e);
    piece->transform().setPosition({at(target).x + 0.5f, at(target).y, 0});
    game->DraggableEndDragCallBack(*piece, e);
    step(2);  // on its way
    // The finger takes it again and carries it off the board.
    drag(piece, {0, -4}, /*release=*/false);
    advance(0.3);
    EXPECT_FALSE(piece->correct);
    EXPECT_EQ(starts("shape_correct"), 0);
    events->up(0, screenOf({0, -4 - Draggable::liftY}));
    step();
    advance(0.3);
    EXPECT_FALSE(piece->correct);
    EXPECT_LT((at(piece) - Vec2{0, -4}).length(), 0.1f);
    EXPECT_EQ(starts("shape_correct"), 0);
    // Its target is free for it again.
    drag(piece, at(target));
    advance(0.3);
    EXPECT_TRUE(piece->correct);
}

TEST_F(Game0201World, PlayAgainDuringAGlideBringsOneNewBoardAndKeepsThePicture) {
    ShapeSnapTarget* target = targets()[0];
    Draggable* piece = pieceOf(target->type);
    drag(piece, {at(target).x + 0.3f, at(target).y});  // released: the glide has begun
    const std::string before = boardShown();
    const float played = game->playTime;
    game->ActionAgain();
    game->ActionAgain();  // a second press while the new board is on its way
    advance(0.3);
    EXPECT_EQ(starts("shape_correct"), 0);  // the glide ended with its piece
    EXPECT_EQ(game->primitivesT->childCount(), 0u);
    EXPECT_EQ(game->targetsT->childCount(), 0u);
    advance(0.6);
    EXPECT_EQ(game->targetsT->childCount(), 1u);
    EXPECT_NE(boardShown(), before);
    EXPECT_EQ(pieces().size(), targets().size());
    EXPECT_EQ(game->primitivesT->childCount(), targets().size());
    EXPECT_EQ(starts("button"), 1);
    EXPECT_FALSE(game->isComplete);
    EXPECT_FALSE(game->playing);
    EXPECT_GT(game->playTime, played);
    // A play was under way: its picture is in the album.
    Tamsel::Quillo14::ScreenShotWriter::of(*world).waitIdle();
    int pictures = 0;
    for (const auto& f : std::filesystem::directory_iterator(
             Tamsel::Quillo14::GameManager::Instance()->GetDicPath()))
        pictures += f.path().filename().string().starts_with("Game0201-");
    EXPECT_EQ(pictures, 1);
}

}  // namespace
