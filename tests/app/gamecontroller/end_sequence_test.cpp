// The end of a game: which reward plays for which play, the waits around it, the next button, the
// automatic return with the play time, and the screenshot taken at the press.
#include <algorithm>
#include <filesystem>

#include "GameSceneFixture.h"
#include "engine/audio/ClipPlayer.h"
#include "engine/ui/RawImage.h"

using Tamsel::Quillo14::GameManager;

namespace {

int Count(const std::vector<std::string>& v, const std::string& x) {
    return static_cast<int>(std::count(v.begin(), v.end(), x));
}

// One row of the reward table. The first five fields set up the visit; great is the expected
// outcome, the great stamp instead of the plain one.
struct StampCase {
    const char* name;
    const char* language;
    float play;  // counted seconds; 0 with touched false: the child never dragged
    bool touched;
    bool selectMode;
    bool great;
};
// GoogleTest finds this overload through the argument's namespace and prints the row's name in
// failure messages instead of its raw bytes.
void PrintTo(const StampCase& c, std::ostream* os) {
    *os << c.name;
}

}  // namespace

class StampRewardTest : public GameSceneFixture, public ::testing::WithParamInterface<StampCase> {};

TEST_P(StampRewardTest, PlaysTheStampAndReturnsWithThePlayTimeAfterThreeSeconds) {
    const StampCase& c = GetParam();
    Start(c.language);
    TestGame* g = game();
    // Play calls ActionPlayGame even for 0 seconds, so an untouched row has to skip it to stay a
    // game that was never dragged.
    if (c.touched) Play(c.play);
    g->isSelectMode = c.selectMode;
    // The tolerance is for play times that are not whole quarter seconds: 29.9 runs as 119 steps
    // of 0.25 s and a rest of about 0.15 s.
    ASSERT_NEAR(g->playTime, c.play, 1e-3);

    const double t0 = Now();
    g->ActionEndGame();
    EXPECT_TRUE(g->playEndEffect);
    EXPECT_FALSE(g->playStart);

    // The stamp's sound lags the stamp by 0.15 s; the mark never plays.
    AdvanceTo(t0 + 0.15 - 1.5 * kFrame);
    // A margin of 1.5 frames keeps each check off the frame of the event itself: 0.125 s is 7.5
    // frames, so this one runs after frame 8 (0.133 s) and the next after frame 11 (0.183 s).
    EXPECT_EQ(Count(Effects(), "stamp"), 0);
    AdvanceTo(t0 + 0.15 + 1.5 * kFrame);
    EXPECT_EQ(Count(Effects(), "stamp"), 1);

    AdvanceTo(t0 + 0.5);
    auto* s = g->stamp.get();
    ASSERT_NE(s, nullptr);
    // Both groups are checked, so showing the two stamps together fails as well as showing the
    // wrong one.
    EXPECT_FLOAT_EQ((c.great ? s->mainGreatCG : s->mainCG)->alpha(), 1.f);
    EXPECT_FLOAT_EQ((c.great ? s->mainCG : s->mainGreatCG)->alpha(), 0.f);
    EXPECT_FALSE(g->hanamaru->hanamaruRawImage->enabled());

    // The clock stopped at the press; nothing is handed over before 3 s, the end button stays.
    AdvanceTo(t0 + 3 - 1.5 * kFrame);
    EXPECT_NEAR(g->playTime, c.play, 1e-3);
    EXPECT_EQ(manager->playTime, kNotHanded);
    EXPECT_TRUE(g->buttonEnd->activeSelf());
    AdvanceTo(t0 + 3 + 1.5 * kFrame);
    // In the untouched row this is 0, which still differs from the -1 of kNotHanded, so the
    // handover itself is proved there too.
    EXPECT_NEAR(manager->playTime, c.play, 1e-3);

    AdvanceTo(t0 + 5);
    // g belonged to the scene that is now gone and must not be used from here on.
    EXPECT_EQ(world->sceneByName(kScene), nullptr) << "the manager took the child back";
    EXPECT_EQ(Count(Effects(), "hanamaru"), 0);
}

// 29.9 s stays just short of the 30 s that earn a Japanese player the mark, which has its own test
// below. Select mode gets the plain stamp in either language, however long the play.
INSTANTIATE_TEST_SUITE_P(
    Table, StampRewardTest,
    ::testing::Values(StampCase{"Short_Japanese", "Japanese", 29.9f, true, false, false},
                      StampCase{"Thirty_English", "English", 30.f, true, false, true},
                      StampCase{"Long_OtherLanguage", "French", 95.f, true, false, true},
                      StampCase{"SelectMode_Japanese", "Japanese", 40.f, true, true, false},
                      StampCase{"SelectMode_English", "English", 40.f, true, true, false},
                      StampCase{"NoTouch_English", "English", 0.f, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameSceneFixture, ThirtySecondsInJapaneseShowTheMarkThenTheNextButtonAndWaitForIt) {
    Start("Japanese");
    TestGame* g = game();
    Play(30.f);
    ASSERT_EQ(g->playTime, 30.f);
    auto* next = rect(g->buttonNext);
    auto* nextCG = group(g->buttonNext);
    // Read before the press, because the button later drops below this place and rises back to it.
    const engine::Vec2 rest = next->anchoredPosition();

    const double t0 = Now();
    g->ActionEndGame();
    world->step();
    EXPECT_EQ(Count(Effects(), "hanamaru"), 1);
    EXPECT_TRUE(g->hanamaru->videoPlayer->isPlaying());

    // A second press is ignored.
    g->ActionEndGame();
    AdvanceTo(t0 + 0.4 - 1.5 * kFrame);
    EXPECT_TRUE(g->buttonEnd->activeSelf());
    AdvanceTo(t0 + 0.4 + 1.5 * kFrame);
    EXPECT_FALSE(g->buttonEnd->activeSelf());
    EXPECT_FALSE(g->buttonBack->activeSelf());
    EXPECT_TRUE(g->hanamaru->hanamaruRawImage->enabled());

    // The next button: invisible and inert until 3.4 s, then rising 30 units and fading in 1 s.
    AdvanceTo(t0 + 3.4 - 1.5 * kFrame);
    EXPECT_EQ(nextCG->alpha(), 0.f);
    EXPECT_FALSE(nextCG->interactable());
    EXPECT_EQ(next->anchoredPosition().y, rest.y);
    AdvanceTo(t0 + 3.4 + 0.5);
    EXPECT_GT(nextCG->alpha(), 0.3f);
    EXPECT_LT(nextCG->alpha(), 0.95f);
    // Half way through the rise the button must be strictly between its start, 30 units down, and
    // its resting place.
    EXPECT_LT(next->anchoredPosition().y, rest.y - 1.f);
    EXPECT_GT(next->anchoredPosition().y, rest.y - 30.f);
    EXPECT_TRUE(nextCG->interactable());
    EXPECT_TRUE(nextCG->blocksRaycasts());
    AdvanceTo(t0 + 3.4 + 1 + 3 * kFrame);
    EXPECT_FLOAT_EQ(nextCG->alpha(), 1.f);
    EXPECT_NEAR(next->anchoredPosition().y, rest.y, 1e-3);
    EXPECT_NEAR(next->anchoredPosition().x, rest.x, 1e-3);

    // Nothing more happens until the child presses next.
    AdvanceTo(t0 + 20);
    EXPECT_EQ(manager->playTime, kNotHanded);
    // An assertion, since the taps below look the button up in this scene.
    ASSERT_NE(world->sceneByName(kScene), nullptr);
    EXPECT_EQ(Count(Effects(), "stamp"), 0);

    audio->clearStarts();
    Tap("FitArea/ButtonNext");
    Tap("FitArea/ButtonNext");  // a double tap starts one switch only
    EXPECT_EQ(Count(Effects(), "button"), 1);
    EXPECT_FALSE(g->hanamaru->videoPlayer->isPlaying());
    // The time is handed over at the press, before the scene goes; 30 is exact because Play ran
    // 120 steps of 0.25 s.
    EXPECT_EQ(manager->playTime, 30.f);
    AdvanceTo(Now() + 2);
    EXPECT_EQ(world->sceneByName(kScene), nullptr);
}

TEST_F(GameSceneFixture, BackButtonDuringTheRewardIsIgnored) {
    Start("English");
    TestGame* g = game();
    const double t0 = Now();
    g->ActionEndGame();  // before the first touch: plain stamp, the back button still shows
    AdvanceTo(t0 + 1);
    // Without a visible button the tap below would prove nothing. It is visible because this test
    // never calls Play, which hides it.
    ASSERT_TRUE(g->buttonBack->activeInHierarchy());
    audio->clearStarts();
    Tap("FitArea/ButtonBack");
    AdvanceTo(t0 + 2.9);
    EXPECT_EQ(Count(Effects(), "button"), 0);
    // A working back button would hand over 0 at once, the same value the automatic return brings
    // at 3 s, so only this check before 3 s tells the two apart.
    EXPECT_EQ(manager->playTime, kNotHanded);
    AdvanceTo(t0 + 3.1);
    EXPECT_EQ(manager->playTime, 0.f);
}

TEST_F(GameSceneFixture, BackButtonLeavesWithoutPlayTime) {
    Start("Japanese");
    Tap("FitArea/ButtonBack");
    EXPECT_EQ(Count(Effects(), "button"), 1);
    // Leaving early does hand over a value, 0 rather than the untouched -1.
    EXPECT_EQ(manager->playTime, 0.f);
    AdvanceTo(Now() + 2);
    EXPECT_EQ(world->sceneByName(kScene), nullptr);
}

struct CaptureCase {
    const char* name;
    const char* captureName;
    bool touched;
    bool expectFile;
};
void PrintTo(const CaptureCase& c, std::ostream* os) {
    *os << c.name;
}

class EndCaptureTest : public GameSceneFixture,
                       public ::testing::WithParamInterface<CaptureCase> {};

TEST_P(EndCaptureTest, TakesTheScreenshotOnlyOfAPlayedRunWithAName) {
    const CaptureCase& c = GetParam();
    // Must come before Start, which loads the scene whose builder copies the name into the game.
    captureName = c.captureName;
    Start("Japanese");
    if (c.touched) Play(1.f);
    game()->ActionEndGame();
    // No frame is stepped after the press, so the file has to be listed as soon as ActionEndGame
    // returns.
    std::vector<std::string> files = manager->GetScreenShotList();
    // Stops the test before files[0] is read from an empty list.
    ASSERT_EQ(files.size(), c.expectFile ? 1u : 0u);
    if (c.expectFile) {
        std::string stem = std::filesystem::path(files[0]).filename().string();
        // rfind from position 0 matches only at the start, so the file name has to begin with
        // "Game0101-".
        EXPECT_EQ(stem.rfind(std::string(c.captureName) + "-", 0), 0u) << stem;
    }
}

// The second and third rows each take away one condition of the first, the name or the play, and
// either one alone must prevent the file.
INSTANTIATE_TEST_SUITE_P(Table, EndCaptureTest,
                         ::testing::Values(CaptureCase{"Played", "Game0101", true, true},
                                           CaptureCase{"EmptyName", "", true, false},
                                           CaptureCase{"NotPlayed", "Game0101", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });
