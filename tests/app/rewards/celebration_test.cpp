// What makes the great reward greater: the bigger stamp with its burst of stars and confetti,
// and the well-done mark's caption, all within the rewards' own timings.
#include <cmath>

#include "RewardFixture.h"
#include "app/ui/Hanamaru.h"
#include "app/ui/RewardBuilder.h"
#include "app/ui/RewardBurst.h"
#include "app/ui/Stamp.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

using namespace Tamsel::Quillo14;

namespace {

struct CelebrationTest : RewardTest {
    void steps(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.05f)); ++i) world.step(0.05f);
    }
};

// Pieces seen (alpha above 0) and the farthest one's distance from the centre.
std::pair<int, float> burstLook(const RewardBurst& b) {
    int seen = 0;
    float far = 0;
    for (const auto& p : b.pieces) {
        if (p.group->alpha() > 0) ++seen;
        far = std::max(far, p.rect->anchoredPosition().length());
    }
    return {seen, far};
}

}  // namespace

TEST_F(CelebrationTest, TheGreatStampIsBiggerAndBurstsWithinItsSecond) {
    Stamp* stamp = RewardBuilder::BuildStamp(*canvas, false);
    ASSERT_TRUE(stamp->greatBurst);
    const RewardBurst& burst = *stamp->greatBurst;
    ASSERT_GE(burst.pieces.size(), 12u);
    EXPECT_GT(stamp->mainGreatRT->sizeDelta().x, stamp->mainRT->sizeDelta().x * 1.25f);
    EXPECT_EQ(burstLook(burst), std::make_pair(0, 0.f));

    // The plain stamp plays without the burst.
    stamp->PlayEffect();
    steps(0.5f);
    EXPECT_EQ(burstLook(burst).first, 0);
    EXPECT_FALSE(burst.playing());

    stamp->PlayEffectGreat();
    steps(0.15f);  // still dropping: nothing flies yet
    EXPECT_EQ(burstLook(burst).first, 0);
    steps(0.35f);  // 0.5 s: every piece out and flying
    auto [seen, far] = burstLook(burst);
    EXPECT_EQ(seen, static_cast<int>(burst.pieces.size()));
    EXPECT_GT(far, RewardBuilder::kGreatStampSize * 0.4f);
    steps(0.55f);  // 1.05 s: gone with the echo
    EXPECT_EQ(burstLook(burst).first, 0);
    EXPECT_FALSE(burst.playing());
    EXPECT_EQ(stamp->afterGreatCG->alpha(), 0.f);
}

TEST_F(CelebrationTest, TheMarksCaptionPopsInAsThePenFinishes) {
    for (bool japanese : {true, false}) {
        Hanamaru* mark = RewardBuilder::BuildHanamaru(*canvas, japanese);
        auto* captionObj = mark->textRT->gameObject().find("Caption");
        ASSERT_NE(captionObj, nullptr);
        auto* caption = captionObj->getComponent<engine::ui::Image>();
        ASSERT_TRUE(caption && caption->sprite());
        EXPECT_EQ(mark->textCG->alpha(), 0.f);
        mark->PlayEffect();
        steps(1.0f);  // the pen is still drawing
        EXPECT_EQ(mark->textCG->alpha(), 0.f) << japanese;
        steps(0.6f);
        EXPECT_EQ(mark->textCG->alpha(), 1.f) << japanese;
        EXPECT_NEAR(mark->textRT->transform().localScale().x, 1.f, 1e-4f);
        EXPECT_GT(caption->sprite()->texture()->width(), 0);
        // A mark hidden again takes its caption with it.
        mark->hanamaruRawImage->setEnabled(false);
        steps(0.05f);
        EXPECT_EQ(mark->textCG->alpha(), 0.f) << japanese;
        mark->gameObject().setActive(false);
    }
}
