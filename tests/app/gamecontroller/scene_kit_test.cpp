// The shared content of a game scene: touch targets big enough for small fingers and inside the
// fitted area on every device, texts in both languages, and how it looks (PNGs to look at).
#include <filesystem>

#include "GameSceneFixture.h"
#include "engine/image/PngCodec.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

using Tamsel::Quillo14::GameSceneKit;

namespace {

const char* const kButtons[] = {"FitArea/ButtonBack", "FitArea/ButtonEnd", "FitArea/ButtonNext",
                                "FitArea/RetryInfo/ButtonAgain", "CanvasTutorial/ButtonOk"};

struct DeviceCase {
    const char* device;
    const char* language;
};

// The tutorial card is big: painted while the scene loads behind the curtain when it is due
// today (the frame it fades in is one the child can touch), not at all when it is not, and let
// go once it has been seen and hidden.
class TutorialCardTest : public GameSceneFixture {
protected:
    std::shared_ptr<engine::Sprite> card() {
        return object("CanvasTutorial/Card")->getComponent<engine::ui::Image>()->sprite();
    }
};

TEST_F(TutorialCardTest, PaintedWithTheSceneOnlyWhenDueAndLetGoOnceSeen) {
    Start("Japanese", {.game = "Game0101", .tutorial = true});
    TestGame* g = game();
    ASSERT_TRUE(card());  // due: not shown today yet
    g->CheckAndShowTutorialIfNeed(Tamsel::Quillo14::GameManager::prefKeyTutorialGame0101);
    AdvanceTo(Now() + 0.7);
    std::weak_ptr<engine::Sprite> shown = card();
    ASSERT_FALSE(shown.expired());
    g->ActionTutorialOk();
    AdvanceTo(Now() + 0.7);
    EXPECT_FALSE(card());
    EXPECT_TRUE(shown.expired());
    // Seen today: the next visit paints no card.
    LoadGame();
    EXPECT_FALSE(card());
}

}  // namespace

class SceneKitLayoutTest : public GameSceneFixture,
                           public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(SceneKitLayoutTest, ButtonsAreLargeTouchTargetsInsideTheFittedArea) {
    const DeviceCase& c = GetParam();
    Start(c.language, {.game = "Game0101", .tutorial = true}, c.device);
    const engine::DeviceProfile& profile = engine::Device::profile();
    const float minPixels = 48.f * profile.density;
    const engine::Rect safe = profile.safeArea;
    for (const char* path : kButtons) {
        engine::GameObject* obj = object(path);
        ASSERT_NE(obj, nullptr) << path;
        engine::Rect r = obj->getComponent<engine::ui::RectTransform>()->screenRect();
        EXPECT_GE(r.width, minPixels) << path;
        EXPECT_GE(r.height, minPixels) << path;
        if (std::string(path) == "FitArea/RetryInfo/ButtonAgain") continue;  // hidden below
        EXPECT_GE(r.x, safe.x - 0.5f) << path;
        EXPECT_GE(r.y, safe.y - 0.5f) << path;
        EXPECT_LE(r.xMax(), safe.xMax() + 0.5f) << path;
        EXPECT_LE(r.yMax(), safe.yMax() + 0.5f) << path;
    }
    // Slid in, the retry panel is whole on the screen, within the fitted area.
    game()->ShowRetryInfo();
    AdvanceTo(Now() + 0.7);
    engine::Rect panel = rect(game()->retryInfo)->screenRect();
    EXPECT_GE(panel.y, safe.y - 0.5f);
    EXPECT_LE(panel.yMax(), safe.yMax());
}

INSTANTIATE_TEST_SUITE_P(Devices, SceneKitLayoutTest,
                         ::testing::Values(DeviceCase{"phone", "Japanese"},
                                           DeviceCase{"phone-16x9", "English"},
                                           DeviceCase{"tablet", "Japanese"}),
                         [](const auto& info) {
                             std::string n =
                                 std::string(info.param.device) + "_" + info.param.language;
                             for (char& ch : n)
                                 if (ch == '-') ch = '_';
                             return n;
                         });

TEST(SceneKitTextTest, EveryGameHasTwoShortLinesInEachLanguage) {
    for (const char* g : {"Game0101", "Game0102", "Game0201", "Game0202", "Game0301", "Game0401"}) {
        auto [ja1, ja2] = GameSceneKit::TutorialText(g, true);
        auto [en1, en2] = GameSceneKit::TutorialText(g, false);
        EXPECT_FALSE(ja1.empty() || ja2.empty() || en1.empty() || en2.empty()) << g;
        EXPECT_NE(ja1, en1) << g;
        // Latin only in English; the Japanese lines use kana (3-byte UTF-8 sequences).
        for (char ch : en1 + en2) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << g;
        for (unsigned char ch : en1 + en2) EXPECT_LT(ch, 0x80) << g;
        EXPECT_NE((ja1 + ja2).find("\xE3"), std::string::npos) << g;
    }
}

// Renders the screen in the states a child sees, saves each as a PNG beside the test binaries,
// and checks that the buttons are painted where they are touched.
class SceneKitLookTest : public GameSceneFixture,
                         public ::testing::WithParamInterface<const char*> {
protected:
    engine::Image Shot(const std::string& name) {
        engine::Image img = render->captureScreen();
        std::filesystem::path out =
            std::filesystem::path(Q14_BIN_DIR) / "gamecontroller" / (name + ".png");
        std::filesystem::create_directories(out.parent_path());
        EXPECT_TRUE(engine::PngCodec::writeFile(img, out)) << out;
        return img;
    }
    // Whether much of an object's rect on the screen differs from the bare game world.
    bool Painted(const engine::Image& shot, const std::string& path) {
        engine::Rect r = object(path)->getComponent<engine::ui::RectTransform>()->screenRect();
        engine::Color bg = mainCamera->backgroundColor();
        auto diff = [](uint8_t a, float b) { return std::abs(a / 255.f - b); };
        int painted = 0, total = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); y += 4)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); x += 4) {
                if (x < 0 || y < 0 || x >= shot.width() || y >= shot.height()) continue;
                auto px = shot.pixel(x, shot.height() - 1 - y);
                ++total;
                if (diff(px.r, bg.r) + diff(px.g, bg.g) + diff(px.b, bg.b) > 0.1f) ++painted;
            }
        return total > 0 && painted > total / 5;
    }
};

TEST_P(SceneKitLookTest, PanelsAndRewardsAreDrawn) {
    const std::string language = GetParam();
    Start(language, {.game = "Game0101", .tutorial = true});
    const std::string tag = language == "Japanese" ? "ja" : "en";
    TestGame* g = game();

    g->CheckAndShowTutorialIfNeed(Tamsel::Quillo14::GameManager::prefKeyTutorialGame0101);
    AdvanceTo(Now() + 0.7);
    engine::Image tutorial = Shot("tutorial-" + tag);
    EXPECT_TRUE(Painted(tutorial, "CanvasTutorial/ButtonOk"));
    EXPECT_TRUE(Painted(tutorial, "CanvasTutorial/Card"));
    g->ActionTutorialOk();
    AdvanceTo(Now() + 0.7);

    Play(30.f);
    g->ShowRetryInfo();
    AdvanceTo(Now() + 0.7);
    engine::Image retry = Shot("retry-" + tag);
    EXPECT_TRUE(Painted(retry, "FitArea/ButtonEnd"));
    EXPECT_TRUE(Painted(retry, "FitArea/RetryInfo/ButtonAgain"));

    // Japanese: the mark and, later, the next button; otherwise the great stamp, before the return.
    g->ActionEndGame();
    AdvanceTo(Now() + (language == "Japanese" ? 5 : 0.6));
    engine::Image reward = Shot("reward-" + tag);
    EXPECT_TRUE(Painted(
        reward, language == "Japanese" ? "FitArea/Reward/Hanamaru" : "FitArea/Reward/Stamp"));
    if (language == "Japanese") {
        EXPECT_TRUE(Painted(reward, "FitArea/ButtonNext"));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, SceneKitLookTest, ::testing::Values("Japanese", "English"));
