#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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

// The parameter pairs a device name with the screenshot size in pixels expected for it.
struct SpineFlow : ::testing::TestWithParam<std::pair<const char*, engine::Vec2>> {};

TEST_P(SpineFlow, TitleToAGameAndBack) {
    auto [device, size] = GetParam();
    const q14test::TempDir tmp("e2e-spine-" + std::string(device), true);
    const fs::path& dir = tmp.path();
    int rc = e2e::runApp(
        {"--headless", "--fast", "--device", device, "--data-dir", (dir / "data").string(),
         "--script", std::string(Q14_E2E_DIR) + "/spine_flow.scenario"},
        dir);
    ASSERT_EQ(rc, 0);

    auto load = [&](const char* name) {
        auto img = engine::PngCodec::decodeFile(dir / name);
        EXPECT_TRUE(img) << name;
        return img ? *img : engine::Image();
    };
    engine::Image title = load("title.png"), select = load("select.png"),
                  curtain = load("curtain.png"), game = load("game.png"), back = load("back.png");
    ASSERT_EQ(title.width(), static_cast<int>(size.x));
    ASSERT_EQ(title.height(), static_cast<int>(size.y));
    // Each step shows a different screen; coming back shows the game select as it was.
    EXPECT_GT(difference(title, select), 10);
    EXPECT_GT(difference(select, curtain), 10);
    EXPECT_GT(difference(curtain, game), 10);
    EXPECT_LT(difference(select, back), 2);

    std::ifstream in(dir / "scene.json");
    auto scene = nlohmann::json::parse(in);
    std::vector<std::string> names;
    for (auto& s : scene["scenes"]) names.push_back(s["name"]);
    EXPECT_NE(std::find(names.begin(), names.end(), "Title"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "Game0201"), names.end());
    EXPECT_EQ(alphaOf(scene, "TitleController/Canvas/CanvasGameSelect"), 1.0);
    EXPECT_EQ(alphaOf(scene, "TitleController/Canvas/CanvasTitle"), 0.0);
    EXPECT_EQ(alphaOf(scene, "CanvasTransition"), 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, SpineFlow,
    ::testing::Values(std::pair<const char*, engine::Vec2>{"phone", {1080, 2400}},
                      std::pair<const char*, engine::Vec2>{"tablet", {1536, 2048}}),
    [](const auto& info) { return std::string(info.param.first); });

}  // namespace
