// The stamp's drop and echo on the virtual clock, for both variants.
#include "app/ui/Stamp.h"
#include "RewardFixture.h"
#include "app/ui/RewardBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

using engine::ui::CanvasGroup;
using engine::ui::RectTransform;
using Tamsel::Quillo14::RewardBuilder;
using Tamsel::Quillo14::Stamp;

namespace {

struct Look {
    float mainScale, mainAlpha, echoAlpha, echoScale;
};

struct Parts {
    CanvasGroup* mainCG;
    RectTransform* mainRT;
    CanvasGroup* afterCG;
    RectTransform* afterRT;
    Look look() const {
        return {mainRT->transform().localScale().x, mainCG->alpha(), afterCG->alpha(),
                afterRT->transform().localScale().x};
    }
    bool uniform() const {
        auto m = mainRT->transform().localScale(), a = afterRT->transform().localScale();
        return m.x == m.y && m.y == m.z && a.x == a.y && a.y == a.z;
    }
};

Parts plain(Stamp& s) {
    return {s.mainCG.get(), s.mainRT.get(), s.afterCG.get(), s.afterRT.get()};
}
Parts great(Stamp& s) {
    return {s.mainGreatCG.get(), s.mainGreatRT.get(), s.afterGreatCG.get(), s.afterGreatRT.get()};
}

void expectLook(const Parts& p, Look want) {
    Look got = p.look();
    EXPECT_NEAR(got.mainScale, want.mainScale, 1e-3);
    EXPECT_NEAR(got.mainAlpha, want.mainAlpha, 1e-3);
    EXPECT_NEAR(got.echoAlpha, want.echoAlpha, 1e-3);
    EXPECT_NEAR(got.echoScale, want.echoScale, 1e-3);
    EXPECT_TRUE(p.uniform());
}

struct StampTest : RewardTest {
    Stamp* stamp = nullptr;
    void SetUp() override {
        RewardTest::SetUp();
        stamp = RewardBuilder::BuildStamp(*canvas, true);
    }
    // Frames of 0.05 s so every checked time is met exactly.
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step(0.05f);
    }
};

}  // namespace

TEST_F(StampTest, BuiltAtRestAndOutOfTheWayOfTouches) {
    for (const Parts& p : {plain(*stamp), great(*stamp)}) {
        expectLook(p, {1, 0, 0, 1});
        EXPECT_FALSE(p.mainCG->blocksRaycasts());
        EXPECT_FALSE(p.afterCG->blocksRaycasts());
    }
}

// Both variants run the same timeline; the other variant is never touched.
TEST_F(StampTest, DropThenEchoOverOneSecond) {
    // Plain functions rather than pointers to members: g++ 12's vptr check misreads a call
    // through a member pointer at -O1.
    struct Variant {
        void (*play)(Stamp&);
        Parts (*played)(Stamp&);
        Parts (*other)(Stamp&);
    };
    for (Variant v : {Variant{[](Stamp& s) { s.PlayEffect(); }, plain, great},
                      Variant{[](Stamp& s) { s.PlayEffectGreat(); }, great, plain}}) {
        stamp->gameObject().setActive(false);
        stamp = RewardBuilder::BuildStamp(*canvas, true);
        v.play(*stamp);
        const Parts p = v.played(*stamp);
        steps(1);  // 0.05 s
        expectLook(p, {7.75f, 0.25f, 0, 1});
        steps(1);  // 0.1 s
        expectLook(p, {5.5f, 0.5f, 0, 1});
        steps(3);  // 0.25 s: landed; the echo appeared at 0.1 and fades as it swells
        expectLook(p, {1, 1, 0.09375f, 1.03125f});
        steps(7);  // 0.6 s
        expectLook(p, {1, 1, 0.05f, 1.25f});
        steps(9);  // 1.05 s
        expectLook(p, {1, 1, 0, 1.5f});
        EXPECT_EQ(tweens->count(), 0u);  // the sequence is discarded when complete
        expectLook(v.other(*stamp), {1, 0, 0, 1});
    }
}

TEST_F(StampTest, ASecondPlayDropsAgainButTheEchoNoLongerGrows) {
    stamp->PlayEffect();
    steps(21);
    stamp->PlayEffect();
    steps(1);
    expectLook(plain(*stamp), {7.75f, 1, 0, 1.5f});
    steps(11);  // 0.6 s
    expectLook(plain(*stamp), {1, 1, 0.05f, 1.5f});
}

TEST_F(StampTest, SequenceEndsWithTheStampsScene) {
    stamp->PlayEffectGreat();
    steps(1);
    world.destroy(&stamp->gameObject());
    steps(2);  // destroyed at the end of the first frame, let go by the second
    EXPECT_EQ(tweens->count(), 0u);
    steps(20);  // nothing left to run on destroyed objects
}

TEST_F(StampTest, AStampWithMissingPartsShowsNothing) {
    stamp->mainRT.reset();
    stamp->PlayEffect();
    EXPECT_EQ(tweens->count(), 0u);
    steps(4);
    EXPECT_EQ(stamp->mainCG->alpha(), 0.f);
}

// For a person to look at: each variant in both wordings while its echo swells.
TEST_F(StampTest, SavesMidAnimationPictures) {
    for (bool japanese : {true, false}) {
        stamp->gameObject().setActive(false);
        Stamp* s = RewardBuilder::BuildStamp(*canvas, japanese);
        s->PlayEffect();
        steps(2);
        save(screen(), std::string("stamp_drop_") + (japanese ? "ja" : "en") + ".png");
        steps(6);
        engine::Image landed = screen();
        save(landed, std::string("stamp_echo_") + (japanese ? "ja" : "en") + ".png");
        // The stamp's red ink lies at the centre of the screen once it has landed.
        int red = 0;
        for (int y = 380; y < 580; ++y)
            for (int x = 170; x < 370; ++x) {
                engine::Rgba8 c = landed.pixel(x, y);
                red += c.r > 180 && c.g < 110 && c.b < 110;
            }
        EXPECT_GT(red, 500);

        s->gameObject().setActive(false);
        stamp = RewardBuilder::BuildStamp(*canvas, japanese);
        stamp->PlayEffectGreat();
        steps(8);
        save(screen(), std::string("stamp_great_") + (japanese ? "ja" : "en") + ".png");
    }
}
