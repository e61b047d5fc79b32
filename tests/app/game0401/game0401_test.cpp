// The clothes-peg game through the child's finger: pegs opening and closing, the clip zone,
// counting, completion and play-again.
#include "Game0401Fixture.h"
#include "app/core/ScreenShotWriter.h"
#include "app/ui/CompletionCheer.h"
#include "engine/image/PngCodec.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Vec2;
using Tamsel::Quillo14::Game0401;

float RetryAlpha(Game0401* game) {
    return game->retryInfo->getComponent<engine::ui::CanvasGroup>()->alpha();
}

TEST_F(Game0401World, ATapOpensThePegStraightAndClosesItWhereItLies) {
    Draggable* peg = pegs()[2];
    peg->transform().setLocalEulerAngles({0, 0, 8});
    const Vec2 before = at(peg);
    events->down(0, screenOf(grip(peg)), engine::PointerButton::Touch);
    step();
    EXPECT_TRUE(open(peg));
    EXPECT_EQ(peg->transform().localEulerAngles().z, 0.f);
    EXPECT_EQ(starts("clip_open"), 1);
    EXPECT_EQ(starts("clip_close"), 0);
    up(grip(peg));
    EXPECT_FALSE(open(peg));
    EXPECT_EQ(starts("clip_close"), 1);
    EXPECT_EQ(at(peg), before);
    EXPECT_FALSE(peg->correct);
    EXPECT_FALSE(game->playing);  // a tap is not a drag: the clock has not started

    // A clipped peg tapped stays clipped.
    clip(peg);
    ASSERT_TRUE(peg->correct);
    events->down(0, screenOf(grip(peg)), engine::PointerButton::Touch);
    step();
    up(grip(peg));
    EXPECT_TRUE(peg->correct);
    EXPECT_FALSE(open(peg));
}

TEST_F(Game0401World, ADraggedPegStaysOpenUnderTheFingerAndClosesOnceWhenLetGo) {
    Draggable* peg = pegs()[4];
    const Vec2 g = grip(peg);
    const Vec2 hold = g - at(peg);            // where the finger holds it, from its origin
    drag(g, {-3.f, g.y}, /*release=*/false);  // far over the cards: the limit holds it back
    EXPECT_TRUE(open(peg));
    EXPECT_TRUE(game->isDrag);
    EXPECT_TRUE(game->playing);
    EXPECT_FALSE(game->buttonBack->activeSelf());
    EXPECT_NEAR(at(peg).x, Draggable::rightLimitX, 0.01f);
    EXPECT_GE(at(peg).x, Draggable::rightLimitX);
    EXPECT_NEAR(at(peg).y, g.y - hold.y, 0.02f);  // the grab point stays under the finger
    EXPECT_EQ(starts("clip_open"), 1);
    EXPECT_EQ(starts("clip_close"), 0);

    up({-3.f, g.y});
    EXPECT_FALSE(open(peg));
    EXPECT_FALSE(game->isDrag);
    EXPECT_EQ(starts("clip_close"), 1);  // pointer up leaves it to the end of the drag
    EXPECT_TRUE(peg->correct);
    EXPECT_GE(at(peg).x, 0.3f);
    EXPECT_LE(at(peg).x, 1.17f);
}

// The zone's edges count: x up to 1.17 and y from −7 to 8 inclusive. The peg is placed exactly
// and the drop handed to the game as the piece reports it.
TEST_F(Game0401World, TheClipZoneIncludesItsEdges) {
    struct Case {
        const char* what;
        Vec2 at;
        bool clipped;
    } cases[] = {
        {"x on the edge", {1.17f, 0.f}, true}, {"x just beyond", {1.18f, 0.f}, false},
        {"lowest y", {0.6f, -7.f}, true},      {"below", {0.6f, -7.01f}, false},
        {"highest y", {0.6f, 8.f}, true},      {"above", {0.6f, 8.01f}, false},
        {"on the tray", {4.5f, 2.f}, false},   {"beside a card", {0.3f, 3.45f}, true},
    };
    engine::PointerEventData e;
    Draggable* peg = pegs()[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The engine's order: down, begin drag, … , up (which leaves the peg open), end drag.
        game->DraggablePointerDownCallBack(*peg, e);
        game->DraggableBeginDragCallBack(*peg, e);
        peg->transform().setPosition({c.at.x, c.at.y, 0});
        game->DraggablePointerUpCallBack(*peg, e);
        EXPECT_TRUE(open(peg));
        game->DraggableEndDragCallBack(*peg, e);
        EXPECT_EQ(peg->correct, c.clipped);
        EXPECT_FALSE(open(peg));
    }
    // Each drop closed the peg once, and only the end of the drag did.
    EXPECT_EQ(starts("clip_close"), static_cast<int>(std::size(cases)));
}

TEST_F(Game0401World, APegCountsOnceHoweverOftenItIsClippedAndTakenOff) {
    std::vector<Draggable*> all = pegs();
    for (size_t i = 0; i + 1 < all.size(); ++i) clip(all[i]);
    Draggable* last = all.back();
    // Clipped, taken off onto the tray, clipped again: still one peg, the play not complete yet.
    clip(all[0]);
    ASSERT_TRUE(all[0]->correct);
    drag(grip(all[0]), {3.5f, grip(all[0]).y});
    EXPECT_FALSE(all[0]->correct);
    clip(all[0]);
    EXPECT_TRUE(all[0]->correct);
    EXPECT_FALSE(game->isComplete);
    EXPECT_FALSE(game->IsAllCorrect());
    EXPECT_EQ(RetryAlpha(game), 0.f);
    // The ninth peg let go short of the cards does not count either.
    drag(grip(last), {2.2f, grip(last).y});
    EXPECT_FALSE(last->correct);
    EXPECT_FALSE(game->isComplete);
    clip(last);
    EXPECT_TRUE(game->isComplete);
    EXPECT_EQ(RetryAlpha(game), 1.f);
}

// Colours are not compared: nine pegs all clipped beside one card complete the play, once;
// taking one off and putting it back later leaves the panel as it is.
TEST_F(Game0401World, NinePegsBesideOneCardCompleteThePlayExactlyOnce) {
    std::vector<Draggable*> all = pegs();
    const float cardY = Game0401::RowY(4);
    for (size_t i = 0; i < all.size(); ++i) {
        Draggable* peg = all[i];
        const Vec2 g = grip(peg);
        drag(g, {0.6f - 0.7f, cardY + (g.y - at(peg).y)});
        EXPECT_TRUE(peg->correct) << i;
        EXPECT_EQ(game->isComplete, i + 1 == all.size()) << i;
    }
    EXPECT_EQ(RetryAlpha(game), 1.f);
    EXPECT_EQ(game->cheer->plays(), 1);
    EXPECT_EQ(starts("cheer"), 1);
    advance(1.0);
    auto& rt = engine::ui::RectTransform::of(*game->retryInfo);
    ASSERT_NEAR(rt.anchoredPosition().y, 480.f, 0.5f);

    // Off the board and back on: the panel neither hides nor slides in again. (The last peg
    // clipped lies on top of the others, so the finger takes that one.)
    Draggable* peg = all.back();
    drag(grip(peg), {3.f, 0.f});
    EXPECT_FALSE(peg->correct);
    EXPECT_TRUE(game->isComplete);
    clip(peg);
    step();
    EXPECT_NEAR(rt.anchoredPosition().y, 480.f, 0.5f);
    EXPECT_EQ(RetryAlpha(game), 1.f);
    EXPECT_EQ(game->cheer->plays(), 1) << "clipped back on, the finished set does not cheer again";
}

TEST_F(Game0401World, PlayAgainSavesThePictureAndLaysOutANewGroup) {
    for (Draggable* peg : pegs()) clip(peg);
    ASSERT_TRUE(game->isComplete);
    const int first = game->useColorIndex;
    const float played = game->playTime;
    std::vector<engine::Ref<engine::GameObject>> old;
    for (Draggable* peg : pegs()) old.emplace_back(&peg->gameObject());

    game->ActionAgain();
    advance(0.5);
    EXPECT_EQ(starts("button"), 1);
    EXPECT_NE(game->useColorIndex, first);
    for (const auto& o : old) EXPECT_FALSE(o);
    ASSERT_EQ(pegs().size(), 9u);
    EXPECT_EQ(game->clipsT->childCount(), 9u);
    EXPECT_EQ(game->colorChipsT->childCount(), 9u);
    for (Draggable* peg : pegs()) {
        EXPECT_FALSE(peg->correct);
        EXPECT_GE(at(peg).x, 4.f);
    }
    EXPECT_FALSE(game->isComplete);
    EXPECT_FALSE(game->playing);
    EXPECT_GT(game->playTime, played);
    EXPECT_EQ(RetryAlpha(game), 0.f);
    EXPECT_EQ(game->cheer->plays(), 1) << "play-again itself does not cheer";
    for (Draggable* peg : pegs()) clip(peg);
    EXPECT_EQ(game->cheer->plays(), 2) << "the new set does, once done";

    Tamsel::Quillo14::ScreenShotWriter::of(*world).waitIdle();
    auto album = std::filesystem::path(Tamsel::Quillo14::GameManager::Instance()->GetDicPath());
    std::vector<std::filesystem::path> pictures;
    for (const auto& f : std::filesystem::directory_iterator(album))
        if (f.path().filename().string().starts_with("Game0401-")) pictures.push_back(f.path());
    ASSERT_EQ(pictures.size(), 1u);
    auto img = engine::PngCodec::decodeFile(pictures[0]);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width(), 594);
}

// Play-again with a peg in hand (a second finger, say): the held peg goes with the old play,
// its late release does nothing, and the new pegs open and close as they should.
TEST_F(Game0401World, PlayAgainWhileAPegIsHeld) {
    Draggable* held = pegs()[1];
    const Vec2 g = grip(held);
    drag(g, {0.f, g.y}, /*release=*/false);
    ASSERT_TRUE(game->isDrag);
    engine::Ref<engine::GameObject> old(&held->gameObject());
    game->ActionAgain();
    EXPECT_FALSE(game->isDrag);
    const int closes = starts("clip_close");
    up({0.f, g.y});
    step(2);
    EXPECT_FALSE(old);
    EXPECT_EQ(starts("clip_close"), closes);
    EXPECT_FALSE(game->isComplete);
    for (Draggable* peg : pegs()) EXPECT_FALSE(peg->correct);

    Draggable* fresh = pegs()[1];
    events->down(0, screenOf(grip(fresh)), engine::PointerButton::Touch);
    step();
    EXPECT_TRUE(open(fresh));
    up(grip(fresh));
    EXPECT_FALSE(open(fresh));  // a tap closes it again: no drag left over from the old play
    EXPECT_EQ(starts("clip_close"), closes + 1);
}

// What a child sees while holding a peg: it opens, shows upright over the others, and casts its
// shadow. The picture is kept beside the test binaries (game0401-peg-held.png) to look at.
TEST_F(Game0401World, APegHeldOpenShowsOverTheOthers) {
    for (int i : {0, 1, 2}) clip(pegs()[static_cast<size_t>(i)]);
    Draggable* held = pegs()[6];
    const Vec2 g = grip(held);
    drag(g, {1.2f, Game0401::RowY(5) + 0.3f}, /*release=*/false);
    ASSERT_TRUE(open(held));
    engine::Image shot = render->captureScreen();
    ASSERT_EQ(shot.width(), 1080);
    // The open jaws' colour shows at the held peg's place.
    const engine::Color tint = Game0401::ParseHtmlColor(held->type);
    auto* cam = Tamsel::Quillo14::GameManager::Instance()->mainCamera.get();
    int matches = 0;
    const Vec2 centre = at(held) + Vec2{-0.8f, 0};
    for (float dx = -0.6f; dx <= 0.6f; dx += 0.05f)
        for (float dy = -0.4f; dy <= 0.4f; dy += 0.05f) {
            engine::Vec3 s = cam->worldToScreenPoint({centre.x + dx, centre.y + dy, 0});
            auto p = shot.pixel(static_cast<int>(s.x), shot.height() - 1 - static_cast<int>(s.y));
            const float r = p.r / 255.f, gg = p.g / 255.f, b = p.b / 255.f;
            matches += std::abs(r - tint.r) < 0.04f && std::abs(gg - tint.g) < 0.04f &&
                       std::abs(b - tint.b) < 0.04f;
        }
    EXPECT_GT(matches, 20);
    const std::string file = std::string(Q14_BIN_DIR) + "/game0401-peg-held.png";
    EXPECT_TRUE(engine::PngCodec::writeFile(shot, file, engine::PngEncodeOptions::fast()));
    up({1.2f, Game0401::RowY(5) + 0.3f});
}

}  // namespace
