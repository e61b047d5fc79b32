// The sticker picture game through the child's finger: the selector and its pages, the pallet,
// stickers placed and thrown away, completion and the wiggle, the way back, and the end.
#include <cmath>

#include "Game0301Fixture.h"
#include "app/games/art/Game0301Pictures.h"
#include "app/ui/CompletionCheer.h"
#include "app/ui/Stamp.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using engine::Vec2;
using engine::ui::CanvasGroup;

// A place on the picture far from every spot of picture 1.
constexpr Vec2 kOnPicture{-2.8f, 3.6f};

CanvasGroup* GroupOf(const engine::Ref<engine::GameObject>& obj) {
    return obj ? obj->getComponent<CanvasGroup>() : nullptr;
}

void ExpectGroup(const CanvasGroup* cg, float alpha, bool live, const char* what) {
    ASSERT_NE(cg, nullptr) << what;
    EXPECT_FLOAT_EQ(cg->alpha(), alpha) << what;
    EXPECT_EQ(cg->interactable(), live) << what;
    EXPECT_EQ(cg->blocksRaycasts(), live) << what;
}

TEST_F(Game0301World, StartsOnTheSelectorWithAFullPallet) {
    EXPECT_TRUE(game->isSelectMode);
    ExpectGroup(game->selectorCG.get(), 1, true, "selector");
    ExpectGroup(game->mainCG.get(), 0, false, "sticker screen");
    ExpectGroup(game->pageCgs[0].get(), 1, true, "page 1");
    ExpectGroup(game->pageCgs[1].get(), 0, false, "page 2");
    ExpectGroup(GroupOf(game->leftButton), 0, false, "page left");
    ExpectGroup(GroupOf(game->rightButton), 1, true, "page right");
    EXPECT_EQ(game->GetCaptureName(), "");

    ASSERT_EQ(game->springPoints.size(), 15u);
    EXPECT_FLOAT_EQ(game->colorPalletT->transform().position().x, 7 * -1.67f);
    for (int i = 0; i < 15; ++i) {
        engine::GameObject* slot = game->springPoints[static_cast<size_t>(i)].get();
        EXPECT_EQ(slot->name(), "SpringPoint");
        EXPECT_EQ(slot->parent(), game->colorPalletT.get());
        EXPECT_NEAR(slot->transform().localPosition().x, 1.67f * i, 1e-5);
        Draggable* d = slotSticker(i);
        ASSERT_NE(d, nullptr) << i;
        EXPECT_EQ(d->type, std::to_string(i));
        EXPECT_TRUE(d->isNewSticker);
        auto* r = d->gameObject().getComponent<engine::SpriteRenderer>();
        ASSERT_NE(r->sprite(), nullptr);
        EXPECT_EQ(r->sprite()->name(), (i < 9 ? "sticker0" : "sticker") + std::to_string(i + 1));
        EXPECT_EQ(r->maskInteraction(), engine::SpriteMaskInteraction::VisibleInsideMask);
    }
    // Palette position 5 puts slot 7 in the middle of the window.
    EXPECT_NEAR(game->springPoints[7]->transform().position().x, 0.f, 1e-4);
    EXPECT_EQ(game->gameAtlas->spriteCount(), 15u);
}

TEST_F(Game0301World, PagingFadesThePagesAndStopsAtBothEnds) {
    game->ActionPageLeft();  // already on page 1
    EXPECT_EQ(starts("button_change"), 0);

    game->ActionPageRight();
    EXPECT_EQ(starts("button_change"), 1);
    ExpectGroup(GroupOf(game->leftButton), 1, true, "page left");
    ExpectGroup(GroupOf(game->rightButton), 0, false, "page right");
    EXPECT_FALSE(game->pageCgs[0]->interactable());
    EXPECT_EQ(game->currentPage, 1);  // until page 1 has faded out
    advance(0.32);
    EXPECT_FLOAT_EQ(game->pageCgs[0]->alpha(), 0.f);
    EXPECT_EQ(game->currentPage, 2);
    EXPECT_TRUE(game->pageCgs[1]->interactable());
    advance(0.32);
    ExpectGroup(game->pageCgs[1].get(), 1, true, "page 2");

    game->ActionPageRight();  // already on page 2
    advance(0.7);
    EXPECT_EQ(starts("button_change"), 1);
    EXPECT_EQ(game->currentPage, 2);

    game->ActionPageLeft();
    advance(0.7);
    EXPECT_EQ(game->currentPage, 1);
    ExpectGroup(game->pageCgs[0].get(), 1, true, "page 1 again");
    ExpectGroup(game->pageCgs[1].get(), 0, false, "page 2 again");
    EXPECT_EQ(starts("button_change"), 2);
}

// Hammering each scroll button far past its limit: one sound and one step per move, silence at
// the limits, and the strip always ends where its position says.
TEST_F(Game0301World, PalletScrollsInStepsBetweenItsLimits) {
    open(1);
    struct Case {
        bool right;
        int presses, position, sounds;
    } cases[] = {{true, 12, 10, 5}, {false, 25, 0, 15}, {true, 3, 3, 18}};
    for (const Case& c : cases) {
        for (int i = 0; i < c.presses; ++i) {
            if (c.right)
                game->ActionPalletRight();
            else
                game->ActionPalletLeft();
            step();
        }
        advance(Game0301::palletSeconds + 0.05);
        EXPECT_EQ(game->palletPosition, c.position);
        EXPECT_EQ(starts("button_change"), c.sounds);
        EXPECT_NEAR(game->colorPalletT->transform().position().x, (c.position + 2) * -1.67f, 1e-4);
        EXPECT_NEAR(
            game->springPoints[static_cast<size_t>(c.position + 2)]->transform().position().x, 0.f,
            1e-4);
    }
}

TEST_F(Game0301World, AStickerLetGoBelowTheLineIsThrownAwayAndItsSlotRefilled) {
    open(1);
    const int slot = middleSlot();
    Draggable* first = slotSticker(slot);
    ASSERT_NE(first, nullptr);

    // Just above the line: it stays on the picture and its slot has a fresh one of its kind.
    drag(first->transform().position().xy(), {2.f, Game0301::throwAwayY + 0.15f});
    ASSERT_EQ(placed().size(), 1u);
    EXPECT_EQ(placed()[0], first);
    EXPECT_FALSE(first->isNewSticker);
    EXPECT_EQ(first->gameObject().getComponent<engine::SpriteRenderer>()->maskInteraction(),
              engine::SpriteMaskInteraction::None);
    Draggable* fresh = slotSticker(slot);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, first);
    EXPECT_EQ(fresh->type, first->type);
    EXPECT_EQ(starts("sticker"), 1);
    EXPECT_TRUE(game->playing);

    // Just below it, straight from the pallet: gone, silently, and the pallet is unchanged.
    dragFromPallet({-2.f, Game0301::throwAwayY - 0.15f});
    step();
    EXPECT_EQ(placed().size(), 1u);
    EXPECT_NE(slotSticker(slot), nullptr);
    EXPECT_EQ(starts("sticker"), 1);

    // A placed sticker taken back down is thrown away too.
    drag(first->transform().position().xy(), {0.5f, -5.5f});
    step();
    EXPECT_TRUE(placed().empty());
    EXPECT_EQ(starts("sticker"), 1);
}

TEST_F(Game0301World, CoveringEverySpotWigglesTheButtonBackOnce) {
    open(1);
    const auto spots = Tamsel::Quillo14::Game0301Pictures::Spots(1);
    ASSERT_EQ(game->targetPoints.size(), spots.size());
    for (size_t k = 0; k + 1 < spots.size(); ++k) dragFromPallet(L::pictureCentre + spots[k]);
    EXPECT_FALSE(game->isComplete) << "one spot still free";
    dragFromPallet(kOnPicture);
    EXPECT_FALSE(game->isComplete) << "enough stickers, but not on every spot";
    dragFromPallet(L::pictureCentre + spots.back());
    EXPECT_TRUE(game->isComplete);
    EXPECT_EQ(game->cheer->plays(), 1) << "the finished picture cheers";
    EXPECT_EQ(starts("cheer"), 1);

    // A pause, then three punches of 0.8 s; the button ends upright.
    engine::Transform& t = game->buttonSelector->transform();
    advance(0.25);
    EXPECT_FLOAT_EQ(t.localEulerAngles().z, 0.f);
    float swing = 0;
    for (int i = 0; i < 60; ++i) {
        step();
        swing = std::max(swing, std::abs(t.localEulerAngles().z));
    }
    EXPECT_GT(swing, 5.f);
    advance(3 * 1.1 + 0.1);
    EXPECT_NEAR(t.localEulerAngles().z, 0.f, 1e-3);

    // Taking a sticker away afterwards leaves the play complete.
    drag(placed().front()->transform().position().xy(), {0, -5.5f});
    EXPECT_TRUE(game->isComplete);
    EXPECT_EQ(game->cheer->plays(), 1);
}

// Stickers placed straight under the spots' parent: the distance edge and the count rule.
TEST_F(Game0301World, IsAllCorrectCountsSpotsWithinTheDistance) {
    open(1);
    auto place = [&](engine::Vec3 at) {
        engine::GameObject* s =
            world->instantiate(L::stickerTemplate, at, "Sticker", game->stickersT.get());
        ASSERT_NE(s, nullptr);
    };
    std::vector<engine::Vec3> spots;
    for (const auto& p : game->targetPoints) spots.push_back(p->transform().position());
    for (size_t k = 0; k + 1 < spots.size(); ++k) place(spots[k]);
    // The last spot: a sticker just outside the distance, then one on the edge.
    place(spots.back() + engine::Vec3{0, 1.26f, 0});
    EXPECT_FALSE(game->IsAllCorrect());
    place(spots.back() + engine::Vec3{0.75f, -1.0f, 0});  // 1.25 away
    EXPECT_TRUE(game->IsAllCorrect());
}

TEST_F(Game0301World, OneStickerBetweenTwoCloseSpotsIsNotEnough) {
    open(1);
    // Two spots close together: one sticker covers both, yet the count must reach two.
    game->targetPoints.clear();
    engine::GameObject* a = world->createObject("SpotA");
    engine::GameObject* b = world->createObject("SpotB");
    a->transform().setPosition({0, 0, 0});
    b->transform().setPosition({1, 0, 0});
    game->targetPoints.emplace_back(a);
    game->targetPoints.emplace_back(b);
    world->instantiate(L::stickerTemplate, {0.5f, 0, 0}, "Sticker", game->stickersT.get());
    EXPECT_FALSE(game->IsAllCorrect());
    world->instantiate(L::stickerTemplate, {4, 4, 0}, "Sticker", game->stickersT.get());
    EXPECT_TRUE(game->IsAllCorrect());
}

TEST_F(Game0301World, CaptureNameFollowsThePicture) {
    for (int id = 1; id <= Tamsel::Quillo14::Game0301Pictures::count; ++id) {
        open(id);
        EXPECT_EQ(game->GetCaptureName(), "Game0301_0" + std::to_string(id));
        back();
    }
}

TEST_F(Game0301World, BackToTheSelectorSavesThePlayAndClearsThePicture) {
    open(3);
    dragFromPallet(kOnPicture);
    ASSERT_EQ(placed().size(), 1u);
    std::weak_ptr<engine::Texture> texture = game->pictTexture;
    ASSERT_FALSE(texture.expired());
    const float played = game->playTime;

    game->ActionBackToSelector();
    EXPECT_TRUE(game->isSelectMode);
    EXPECT_FALSE(game->playing);
    EXPECT_FALSE(game->mainCG->interactable());
    EXPECT_FALSE(game->selectorCG->interactable()) << "not until it has faded in";
    EXPECT_TRUE(logged("currentPlayTime:"));
    advance(Game0301::backFadeSeconds + 0.1);
    EXPECT_TRUE(game->selectorCG->interactable());
    EXPECT_FLOAT_EQ(game->mainCG->alpha(), 0.f);
    EXPECT_TRUE(placed().empty());
    EXPECT_EQ(game->pict->sprite(), nullptr);
    EXPECT_EQ(game->pictTexture, nullptr);
    EXPECT_TRUE(texture.expired()) << "the picture's texture was released";
    for (int i = 0; i < 15; ++i) EXPECT_NE(slotSticker(i), nullptr) << "the pallet stays";
    EXPECT_EQ(albumPictures("Game0301_03"), 1);
    EXPECT_GT(game->playTime, played);  // the clock keeps running

    // Without a drag on the next picture, going back takes no picture.
    open(4);
    back();
    EXPECT_EQ(albumPictures("Game0301_04"), 0);
}

TEST_F(Game0301World, EndingOnTheSelectorGivesTheSmallRewardAndNoPicture) {
    open(5);
    dragFromPallet(kOnPicture);
    advance(31);  // long enough for the big reward, were a picture shown
    back();
    game->ActionEndGame();
    advance(0.5);
    auto* stamp = game->stamp.get();
    ASSERT_NE(stamp, nullptr);
    EXPECT_FLOAT_EQ(stamp->mainCG->alpha(), 1.f);
    EXPECT_FLOAT_EQ(stamp->mainGreatCG->alpha(), 0.f);
    EXPECT_EQ(starts("hanamaru"), 0);
    EXPECT_EQ(albumPictures("Game0301_05"), 1) << "only the one taken on the way back";
}

// On a tablet the screen is wider than the pallet's window: the pallet's far slots lie on the
// screen, hidden by the window's mask, over bare table.
class Game0301Tablet : public Game0301World {
protected:
    const char* devicePreset() const override { return "tablet"; }
};

TEST_F(Game0301Tablet, OnlyStickersTheChildCanSeeCanBeTaken) {
    open(1);
    const float halfWindow = L::windowSize.x / 2;
    auto onScreen = [&](Vec2 w) {
        const Vec2 s = screenOf(w);
        return s.x > 0 && s.x < 1536 && s.y > 0 && s.y < 2048;
    };
    // Bare table right of the tray, where slot 9 waits out of sight (top-left 1400, 1539).
    const Vec2 table{1400, 2048 - 1539.f};
    press(table, {768, 2048 - 734.f}, 24);
    EXPECT_TRUE(placed().empty()) << "an invisible sticker was put on the picture";
    EXPECT_EQ(starts("sticker"), 0);

    int hidden = 0, seen = 0;
    for (int pallet : {5, 0}) {
        while (game->palletPosition > pallet) {
            game->ActionPalletLeft();
            advance(0.4);
        }
        for (int slot = 0; slot < 15; ++slot) {
            SCOPED_TRACE(testing::Message() << "pallet " << pallet << " slot " << slot);
            Draggable* d = slotSticker(slot);
            ASSERT_NE(d, nullptr);
            const Vec2 at = d->transform().position().xy();
            if (!onScreen(at)) continue;
            const size_t before = placed().size();
            drag(at, kOnPicture);
            advance(0.2);
            const bool visible = std::fabs(at.x) <= halfWindow;
            EXPECT_EQ(placed().size(), before + (visible ? 1 : 0));
            EXPECT_NE(slotSticker(slot), nullptr) << "the slot keeps a sticker";
            (visible ? seen : hidden) += 1;
        }
    }
    EXPECT_GE(hidden, 4) << "the tablet shows slots beyond the window";
    EXPECT_GE(seen, 8);
}

}  // namespace

// The idle hint: none on the selector; on a picture left untouched the hand carries a copy of a
// pallet sticker to a spot still free; after the first sticker the run is under way and it stops.
TEST_F(Game0301World, AQuietPictureShowsTheHandCarryingAStickerToAFreeSpot) {
    using Tamsel::Quillo14::IdleHint;
    ASSERT_TRUE(game->idleHint);
    IdleHint& hint = *game->idleHint;
    advance(IdleHint::kFirstPause + 2);
    EXPECT_EQ(hint.showings(), 0) << "the selector has no hint";

    open(2);
    // A touch on the table: the quiet spell starts from here.
    events->down(0, {4, 4}, engine::PointerButton::Touch);
    step();
    events->up(0, {4, 4});
    step();
    EXPECT_FALSE(hint.showing());
    advance(IdleHint::kFirstPause + 0.2);
    ASSERT_TRUE(hint.showing());
    const engine::Vec2 start = hint.hand->transform().position().xy();
    bool onASticker = false;
    for (int slot = 0; slot < Game0301::stickerKinds; ++slot)
        if (Draggable* d = slotSticker(slot))
            onASticker = onASticker || (d->transform().position().xy() - start).length() < 0.2f;
    EXPECT_TRUE(onASticker);
    advance(IdleHint::kPress + IdleHint::kDrag + 0.05);
    const engine::Vec2 end = hint.hand->transform().position().xy();
    bool onASpot = false;
    for (engine::Vec2 spot : Tamsel::Quillo14::Game0301Pictures::Spots(2))
        onASpot = onASpot || (L::pictureCentre + spot - end).length() < 0.2f;
    EXPECT_TRUE(onASpot);
    EXPECT_TRUE(placed().empty()) << "the hint places nothing";

    dragFromPallet(kOnPicture);
    EXPECT_FALSE(hint.showing());
    const int shown = hint.showings();
    advance(IdleHint::kFirstPause + IdleHint::kNextPause + 1);
    EXPECT_EQ(hint.showings(), shown);
}
