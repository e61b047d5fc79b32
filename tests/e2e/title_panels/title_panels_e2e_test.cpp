#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/image/Image.h"
#include "engine/image/PngCodec.h"
#include "tests/support/AppProcess.h"
#include "tests/support/ImageDiff.h"
#include "tests/support/SceneDump.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

using q14test::alphaOf;
using q14test::difference;

struct TitlePanels : ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(TitlePanels, SettingsCreditsSocialLinksAlbumAndOn) {
    auto [device, language] = GetParam();
    const q14test::TempDir tmp("e2e-panels-" + std::string(device) + "-" + language, true);
    const fs::path& dir = tmp.path();
    // Two pictures of the day in the album, as two finished games would leave them.
    fs::create_directories(dir / "data" / "Highlight");
    for (int i = 0; i < 2; ++i) {
        fs::path file =
            dir / "data" / "Highlight" / ("Game0201-picture" + std::to_string(i) + ".png");
        engine::Image picture(594, 1056,
                              engine::Rgba8{static_cast<uint8_t>(60 + 150 * i), 180, 90, 255});
        ASSERT_TRUE(engine::PngCodec::writeFile(picture, file));
        fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::seconds(i + 1));
    }
    int rc = e2e::runApp(
        {"--headless", "--fast", "--device", device, "--language", language, "--data-dir",
         (dir / "data").string(), "--script", std::string(Q14_E2E_DIR) + "/title_panels.scenario"},
        dir, dir / "stderr.txt");
    ASSERT_EQ(rc, 0) << "see " << (dir / "stderr.txt");

    auto load = [&](const char* name) {
        auto img = engine::PngCodec::decodeFile(dir / name);
        EXPECT_TRUE(img) << name;
        return img ? *img : engine::Image();
    };
    const engine::Image title = load("title.png");
    for (const char* panel : {"settings.png", "credits.png", "line.png", "gate.png", "album0.png"})
        EXPECT_GT(difference(title, load(panel)), 10) << panel << " looks like the title";
    EXPECT_GT(difference(load("settings.png"), load("settings_set.png")), 0.2)
        << "the effects switch moved";
    EXPECT_GT(difference(load("album0.png"), load("album1.png")), 1) << "two pictures";
    // The title's quiet life (clouds, mascot, start button) moves between the two pictures; a
    // panel left open differs by more than 10.
    EXPECT_LT(difference(title, load("title_album.png")), 5) << "the back key: the title again";
    EXPECT_GT(difference(title, load("select.png")), 10);

    // The switches as last set: music off and on again, effects off.
    std::ifstream prefsIn(dir / "prefs.json");
    auto prefs = nlohmann::json::parse(prefsIn);
    EXPECT_EQ(prefs["prefKeyMusicOn"], 1);
    EXPECT_EQ(prefs["prefKeySEOn"], 0);

    std::ifstream sceneIn(dir / "scene.json");
    auto scene = nlohmann::json::parse(sceneIn);
    EXPECT_EQ(alphaOf(scene, "TitleController/Canvas/CanvasGameSelect"), 1.0);
    EXPECT_EQ(alphaOf(scene, "TitleController/Canvas/CanvasHighlight"), 0.0);
    EXPECT_EQ(alphaOf(scene, "TitleController/Canvas/CanvasSettings"), 0.0);
}

INSTANTIATE_TEST_SUITE_P(DevicesAndLanguages, TitlePanels,
                         ::testing::Values(std::pair{"phone", "Japanese"},
                                           std::pair{"phone", "English"},
                                           std::pair{"tablet", "Japanese"},
                                           std::pair{"tablet", "English"}));

}  // namespace
