// The shadow stepper on the pieces: the mask's cutoff steps down as a piece is lifted and up as
// it lands, one step a frame, and the shadows it lets through are what the screen shows.
#include "Game02Fixture.h"
#include "app/games/art/Game02Shapes.h"

namespace {

using engine::Vec2;

TEST_F(Game0201World, ShadowsStepInWhenAPieceIsLiftedAndOutWhenItLands) {
    ShapeSnapTarget* target = targets()[0];
    Draggable* piece = pieceOf(target->type);
    EXPECT_EQ(cutoffOf(piece), 1.f);
    engine::PointerEventData e;
    game->DraggableBeginDragCallBack(*piece, e);
    EXPECT_EQ(cutoffs(piece, 6), (std::vector<float>{1.f, 0.75f, 0.5f, 0.25f, 0.f, 0.f}));

    // Picked up again while they show: nothing to do.
    game->DraggableBeginDragCallBack(*piece, e);
    EXPECT_EQ(cutoffs(piece, 3), (std::vector<float>{0.f, 0.f, 0.f}));

    // Landing: the glide ends, then the shadows go.
    piece->transform().setPosition({at(target).x, at(target).y, 0});
    game->DraggableEndDragCallBack(*piece, e);
    advance(0.2);
    ASSERT_TRUE(piece->correct);
    // The hide started on the frame of arrival; by now it has run through.
    EXPECT_EQ(cutoffOf(piece), 1.f);
    auto* fig = piece->gameObject().getComponent<FigAnimation>();
    fig->HideShadows();  // already hidden: nothing happens
    EXPECT_EQ(cutoffs(piece, 2), (std::vector<float>{1.f, 1.f}));
    fig->mask->setAlphaCutoff(0.f);
    fig->HideShadows();
    EXPECT_EQ(cutoffs(piece, 6), (std::vector<float>{0.f, 0.25f, 0.5f, 0.75f, 1.f, 1.f}));
}

// Summed colour distance between two screens over a small square around a screen point.
int Difference(const engine::Image& a, const engine::Image& b, Vec2 topLeftPx, int half) {
    int sum = 0;
    for (int y = -half; y <= half; ++y)
        for (int x = -half; x <= half; ++x) {
            const int px = static_cast<int>(topLeftPx.x) + x,
                      py = static_cast<int>(topLeftPx.y) + y;
            auto p = a.pixel(px, py), q = b.pixel(px, py);
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
    return sum;
}

TEST_F(Game0201World, AHeldPieceCastsItsShadowOnTheScreenAndALandedOneDoesNot) {
    Draggable* piece = pieceOf(targets()[0]->type);
    const Vec2 rest = at(piece);
    const engine::Image before = render->captureScreen();
    // Held where it lies: the finger goes down and moves a little (past the drag threshold)
    // and back, so the piece is lifted in place.
    const Vec2 a = screenOf(rest);
    events->down(0, a, engine::PointerButton::Touch);
    step();
    events->move(0, a + Vec2{40, 0});
    step();
    // The piece follows on every move, so the finger wobbles a little where it is.
    for (int i = 0; i < 30; ++i) {
        events->move(0, screenOf(rest - Vec2{0, Draggable::liftY}) + Vec2{i % 2 ? 1.f : 0.f, 0});
        step();
    }
    const Vec2 held = at(piece);
    ASSERT_LT((held - rest).length(), 0.05f);
    ASSERT_EQ(cutoffOf(piece), 0.f);
    const engine::Image lifted = render->captureScreen();
    // Just below the piece's lower edge the drop shadow darkens the background.
    const float h = render->framebuffer().height();
    auto topLeft = [&](Vec2 w) {
        Vec2 s = screenOf(w);
        return Vec2{s.x, h - s.y};
    };
    const auto* look = Tamsel::Quillo14::Game02Shapes::Find(piece->type);
    ASSERT_NE(look, nullptr);
    const Vec2 below = held + Vec2{0.14f, -(look->size.y / 2 + 0.14f)};
    EXPECT_GT(Difference(before, lifted, topLeft(below), 4), 81 * 12);
    // Far from the piece nothing changed.
    EXPECT_EQ(Difference(before, lifted, topLeft(held + Vec2{0, look->size.y / 2 + 1.2f}), 4), 0);

    // Let go where it is: not on its target, so the shadows stay; on its target they go.
    events->up(0, screenOf(rest - Vec2{0, Draggable::liftY}));
    step(10);
    EXPECT_EQ(cutoffOf(piece), 0.f);
    drag(piece, at(targets()[0]));
    advance(0.3);
    ASSERT_TRUE(piece->correct);
    const engine::Image landed = render->captureScreen();
    const Vec2 belowLanded = at(piece) + Vec2{0.14f, -(look->size.y / 2 + 0.14f)};
    // Where its shadow would fall the board looks as it did before anything moved.
    EXPECT_EQ(Difference(before, landed, topLeft(belowLanded), 2), 0);
}

}  // namespace
