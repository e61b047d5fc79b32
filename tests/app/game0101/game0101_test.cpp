// The box-filling game through the child's finger: chips popping up, drops inside and outside
// the box, taking chips out, completion and play-again.
#include <map>

#include "Game0101Fixture.h"
#include "app/core/ScreenShotWriter.h"
#include "app/ui/CompletionCheer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody3D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Vec2;

// Where in the box a chip is dropped: high in the middle, over an empty floor.
constexpr Vec2 kIntoBox{0.f, 4.5f};
// A place on the meadow beside the box, clear of the spring area.
constexpr Vec2 kBesideBox{3.8f, -2.2f};

TEST_F(Game0101World, StartsWithFortyShuffledChipsPoppedUpOverTheSpringArea) {
    std::vector<Draggable*> all = chips();
    ASSERT_EQ(all.size(), 40u);
    std::map<std::string, int> kinds;
    const auto bounds = game->springArea->getComponent<engine::BoxCollider2D>()->bounds();
    std::string order;
    for (Draggable* d : all) {
        ++kinds[d->type];
        order += d->type;
        EXPECT_TRUE(bounds.contains(d->transform().position().xy()));
        EXPECT_FLOAT_EQ(scaleOf(d), 1.f);
        EXPECT_FALSE(d->trackingGhost);
    }
    EXPECT_EQ(kinds, (std::map<std::string, int>{{"0", 10}, {"1", 10}, {"2", 10}, {"3", 10}}));
    EXPECT_NE(order.substr(0, 10), "0000000000");  // shuffled, not in template order
    EXPECT_EQ(game->GhostCount(), 0);
    EXPECT_FALSE(game->playing);
}

TEST_F(Game0101World, ADropInsideTheBoxFallsAndTumblesWithItsGhost) {
    Draggable* chip = freeChip();
    ASSERT_NE(chip, nullptr);
    const int order = game->orderInLayerCount;
    drag(chip->transform().position().xy(), kIntoBox);
    EXPECT_TRUE(game->playing);
    EXPECT_EQ(game->orderInLayerCount, order + 1);
    EXPECT_EQ(chip->gameObject().getComponent<engine::SpriteRenderer>()->sortingOrder(), order + 1);
    ASSERT_EQ(game->GhostCount(), 1);
    engine::GameObject* ghost = chip->ghostGO.get();
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->parent(), game->ghostT.get());
    EXPECT_FLOAT_EQ(ghost->transform().position().z, Game0101::ghostDepth);
    EXPECT_TRUE(chip->trackingGhost);

    advance(0.25);
    EXPECT_NEAR(scaleOf(chip), 0.7f, 1e-4);
    EXPECT_EQ(starts("chip_grab"), 1);
    EXPECT_EQ(starts("chip_correct"), 1);

    advance(2.5);  // fallen onto the floor
    const auto body = ghost->getComponent<engine::Rigidbody3D>();
    const engine::Vec3 at = chip->transform().position();
    EXPECT_FLOAT_EQ(at.x, ghost->transform().position().x);
    EXPECT_FLOAT_EQ(at.y, ghost->transform().position().y);
    EXPECT_NEAR(at.y, game->boxRect.y + body->radius(), 0.05f);
    EXPECT_TRUE(game->boxRect.contains(at.xy()));
}

// The box's edges: left and bottom are inside, right and top outside. The chip is placed
// exactly and the drop handed to the game as the piece reports it.
TEST_F(Game0101World, BoxEdgesFollowTheHalfOpenRule) {
    const engine::Rect box = game->boxRect;
    struct Case {
        const char* what;
        Vec2 at;
        bool inside;
    } cases[] = {
        {"left edge", {box.x, 3.f}, true},
        {"bottom edge", {0.f, box.y}, true},
        {"right edge", {box.xMax(), 3.f}, false},
        {"top edge", {0.f, box.yMax()}, false},
        {"just left of the box", {box.x - 0.01f, 3.f}, false},
        {"just below the box", {0.f, box.y - 0.01f}, false},
    };
    engine::PointerEventData e;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Draggable* chip = freeChip();
        ASSERT_NE(chip, nullptr);
        const int ghosts = game->GhostCount(), sounds = starts("chip_correct");
        game->DraggableBeginDragCallBack(*chip, e);
        chip->transform().setPosition({c.at.x, c.at.y, 0});
        game->DraggableEndDragCallBack(*chip, e);
        advance(0.3);
        EXPECT_EQ(game->GhostCount(), ghosts + (c.inside ? 1 : 0));
        EXPECT_EQ(starts("chip_correct"), sounds + (c.inside ? 1 : 0));
        EXPECT_EQ(chip->trackingGhost, c.inside);
        EXPECT_NEAR(scaleOf(chip), c.inside ? 0.7f : 1.f, 1e-4);
        if (!c.inside) {
            EXPECT_EQ(chip->transform().position().xy(), c.at);  // stays where dropped
        }
    }
}

TEST_F(Game0101World, AChipJustOutsideTheBoxStaysWhereDropped) {
    Draggable* chip = freeChip();
    ASSERT_NE(chip, nullptr);
    drag(chip->transform().position().xy(), kBesideBox);
    const Vec2 dropped = chip->transform().position().xy();
    ASSERT_FALSE(game->boxRect.contains(dropped));
    advance(1.0);
    EXPECT_EQ(game->GhostCount(), 0);
    EXPECT_EQ(starts("chip_correct"), 0);
    EXPECT_FLOAT_EQ(scaleOf(chip), 1.f);
    EXPECT_EQ(chip->transform().position().xy(), dropped);
}

TEST_F(Game0101World, TakingAChipOutDestroysItsGhostAndPuttingItBackMakesANewOne) {
    Draggable* chip = freeChip();
    ASSERT_NE(chip, nullptr);
    drag(chip->transform().position().xy(), kIntoBox);
    advance(2.0);
    ASSERT_EQ(game->GhostCount(), 1);
    engine::Ref<engine::GameObject> first = chip->ghostGO;

    // Out: the ghost goes as the drag begins; the chip stays on the meadow at full size.
    ASSERT_EQ(chipUnder(chip->transform().position().xy()), chip);
    drag(chip->transform().position().xy(), kBesideBox);
    step();
    EXPECT_FALSE(first);
    EXPECT_EQ(game->GhostCount(), 0);
    EXPECT_FALSE(chip->trackingGhost);
    advance(1.0);
    EXPECT_FLOAT_EQ(scaleOf(chip), 1.f);
    EXPECT_FALSE(game->boxRect.contains(chip->transform().position().xy()));

    // Back in: a new ghost.
    drag(chip->transform().position().xy(), kIntoBox);
    EXPECT_EQ(game->GhostCount(), 1);
    EXPECT_TRUE(chip->ghostGO);
    EXPECT_NE(chip->ghostGO.get(), first.get());
}

TEST_F(Game0101World, PickedUpDuringItsWaitTheChipStillSoundsButItsGhostDoesNotCount) {
    Draggable* chip = freeChip();
    ASSERT_NE(chip, nullptr);
    drag(chip->transform().position().xy(), kIntoBox);
    ASSERT_EQ(game->GhostCount(), 1);

    // Within the 0.2 s wait the finger takes it again and carries it out of the box.
    drag(chip->transform().position().xy(), kBesideBox, /*release=*/false);
    EXPECT_EQ(game->GhostCount(), 0);
    EXPECT_EQ(starts("chip_correct"), 1);  // the first drop's wait ended while in hand
    release(kBesideBox);
    advance(1.0);
    EXPECT_EQ(game->GhostCount(), 0);
    EXPECT_EQ(starts("chip_correct"), 1);
    EXPECT_FALSE(game->isComplete);
    // The shrink of the first drop does not outlast the grab: the chip is full size outside.
    EXPECT_FLOAT_EQ(scaleOf(chip), 1.f);
}

TEST_F(Game0101World, FortyChipsCompleteThePlayAndShowTheRetryPanelOnce) {
    engine::GameObject* retry = game->retryInfo.get();
    ASSERT_NE(retry, nullptr);
    auto* group = retry->getComponent<engine::ui::CanvasGroup>();
    auto& rt = engine::ui::RectTransform::of(*retry);

    int dropped = 0;
    for (int i = 0; i < 60 && dropped < 40; ++i) {
        Draggable* chip = freeChip();
        if (!chip) break;
        const float x = -3.6f + 0.9f * static_cast<float>(i % 9);
        drag(chip->transform().position().xy(), {x, 5.f});
        dropped += game->boxRect.contains(chip->transform().position().xy()) ? 1 : 0;
        if (dropped < 39) {
            EXPECT_EQ(group->alpha(), 0.f);
        }
    }
    ASSERT_EQ(dropped, 40);
    advance(0.3);
    EXPECT_EQ(game->GhostCount(), 40);
    EXPECT_TRUE(game->isComplete);
    EXPECT_EQ(group->alpha(), 1.f);
    // The box cheers as the panel comes, once.
    EXPECT_EQ(game->cheer->plays(), 1);
    EXPECT_EQ(starts("cheer"), 1);
    advance(1.0);
    EXPECT_NEAR(rt.anchoredPosition().y, 480.f, 0.5f);

    // One more drop into the full box while the panel is up: the panel stays as it is.
    Draggable* any = chips().back();
    drag(any->transform().position().xy(), kIntoBox);
    EXPECT_NEAR(rt.anchoredPosition().y, 480.f, 0.5f);
    advance(0.5);
    EXPECT_EQ(game->GhostCount(), 40);
    EXPECT_NEAR(rt.anchoredPosition().y, 480.f, 0.5f);
    EXPECT_EQ(group->alpha(), 1.f);
    EXPECT_EQ(game->cheer->plays(), 1);
    EXPECT_EQ(starts("cheer"), 1);
}

TEST_F(Game0101World, PlayAgainReplacesEveryChipAndCutsOffWaitingDrops) {
    Draggable* chip = freeChip();
    ASSERT_NE(chip, nullptr);
    drag(chip->transform().position().xy(), kIntoBox);  // its 0.2 s wait is running
    ASSERT_EQ(game->GhostCount(), 1);
    advance(0.5);
    Draggable* second = freeChip();
    ASSERT_NE(second, nullptr);
    drag(second->transform().position().xy(), kIntoBox);
    const float played = game->playTime;
    const int sounds = starts("chip_correct");

    game->ActionAgain();
    advance(0.5);
    EXPECT_EQ(starts("button"), 1);
    EXPECT_EQ(starts("chip_correct"), sounds);  // the waiting drop ended without effect
    EXPECT_EQ(game->GhostCount(), 0);
    EXPECT_EQ(game->ghostT->childCount(), 0u);
    EXPECT_EQ(chips().size(), 40u);
    EXPECT_EQ(game->freeArea->childCount(), 40u);
    for (Draggable* d : chips())
        EXPECT_FALSE(game->boxRect.contains(d->transform().position().xy()));
    EXPECT_FALSE(game->isComplete);
    EXPECT_FALSE(game->playing);
    EXPECT_GT(game->playTime, played);  // the clock keeps running
    // A play was under way: its picture is in the album.
    Tamsel::Quillo14::ScreenShotWriter::of(*world).waitIdle();
    auto album = std::filesystem::path(Tamsel::Quillo14::GameManager::Instance()->GetDicPath());
    int pictures = 0;
    for (const auto& f : std::filesystem::directory_iterator(album))
        pictures += f.path().filename().string().starts_with("Game0101-");
    EXPECT_EQ(pictures, 1);

    // The next drag starts a new run.
    Draggable* next = freeChip();
    ASSERT_NE(next, nullptr);
    drag(next->transform().position().xy(), kIntoBox);
    EXPECT_TRUE(game->playing);
}

}  // namespace
