/*
 * Puts two pictures into the album, then runs a script that opens the title's panels, changes
 * switches and moves on to the game select. The test compares the resulting screenshots with the
 * title and with each other, and reads the dumped preferences and scene for the final state. It
 * repeats for two devices in two languages, each with a scratch folder of its own.
 */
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
#include "tests/e2e/support/RunApp.h"

namespace {

namespace fs = std::filesystem;

// Mean absolute difference of two pictures of the same size, 0..255.
double difference(const engine::Image& a, const engine::Image& b) {
    if (a.width() != b.width() || a.height() != b.height()) return 255;
    double sum = 0;
    for (int y = 0; y < a.height(); y += 4)
        for (int x = 0; x < a.width(); x += 4) {
            auto p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
    // The sum covers three channels of each sample, and the counts round up as the loops do: a
    // width of 594 visits 149 columns, and (594 + 3) / 4 is 149.
    return sum / (3.0 * ((a.height() + 3) / 4) * ((a.width() + 3) / 4));
}

double alphaOf(const nlohmann::json& scene, const std::string& path) {
    for (auto& s : scene["scenes"])
        for (auto& o : s["objects"])
            if (o["path"] == path && o.contains("alpha")) return o["alpha"];
    // A value no real alpha takes, so a layer that is absent fails the checks for 0 as well as for
    // 1.
    return -1;
}

struct TitlePanels : ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(TitlePanels, SettingsCreditsSocialLinksAlbumAndOn) {
    auto [device, language] = GetParam();
    fs::path dir = fs::temp_directory_path() / ("q14-e2e-panels-" + std::string(device) + "-" +
                                                language + "-" + std::to_string(getpid()));
    // Has to come before the album is filled, since pictures left in a folder of the same name
    // would add to the two made here.
    fs::remove_all(dir);
    // Two pictures of the day in the album, as two finished games would leave them.
    fs::create_directories(dir / "data" / "Highlight");
    for (int i = 0; i < 2; ++i) {
        fs::path file =
            dir / "data" / "Highlight" / ("Game0201-picture" + std::to_string(i) + ".png");
        // Red is 60 in the first picture and 210 in the second. That alone makes a mean difference
        // of 50 where they fill the screen, well above the limit of 1 used for the album pages.
        engine::Image picture(594, 1056,
                              engine::Rgba8{static_cast<uint8_t>(60 + 150 * i), 180, 90, 255});
        ASSERT_TRUE(engine::PngCodec::writeFile(picture, file));
        // The files get distinct ages, one and two seconds, so their order by time does not depend
        // on how fast they were written.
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
    // A switch covers little of the screen, so even a visible move shifts the mean only slightly.
    EXPECT_GT(difference(load("settings.png"), load("settings_set.png")), 0.2)
        << "the effects switch moved";
    EXPECT_GT(difference(load("album0.png"), load("album1.png")), 1) << "two pictures";
    EXPECT_LT(difference(title, load("title_album.png")), 1) << "the back key: the title again";
    EXPECT_GT(difference(title, load("select.png")), 10);

    // The switches as last set: music off and on again, effects off.
    std::ifstream prefsIn(dir / "prefs.json");
    auto prefs = nlohmann::json::parse(prefsIn);
    EXPECT_EQ(prefs["prefKeyMusicOn"], 1);
    EXPECT_EQ(prefs["prefKeySEOn"], 0);

    std::ifstream sceneIn(dir / "scene.json");
    auto scene = nlohmann::json::parse(sceneIn);
    EXPECT_EQ(alphaOf(scene, "TitleController/Canvas/CanvasGameSelect"), 1.0);
    // The panels visited on the way must be hidden again once the game select is up.
    EXPECT_EQ(alphaOf(scene, "TitleController/Canvas/CanvasHighlight"), 0.0);
    EXPECT_EQ(alphaOf(scene, "TitleController/Canvas/CanvasSettings"), 0.0);
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(DevicesAndLanguages, TitlePanels,
                         ::testing::Values(std::pair{"phone", "Japanese"},
                                           std::pair{"phone", "English"},
                                           std::pair{"tablet", "Japanese"},
                                           std::pair{"tablet", "English"}));

}  // namespace
