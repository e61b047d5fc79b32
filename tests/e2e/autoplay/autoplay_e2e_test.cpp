#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/image/Image.h"
#include "engine/image/PngCodec.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs the app (no shell in between) with its standard error in `errFile`; returns its exit
// status, or -1 when it did not exit normally.
int runApp(const std::vector<std::string>& args, const fs::path& errFile) {
    std::vector<std::string> argv{std::string(Q14_BIN_DIR) + "/quillo14"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, raw[0], &actions, nullptr, raw.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readAll(const fs::path& p) {
    std::ifstream f(p);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Where the blue chips are: how many sampled pixels show their saturated blue (nothing else in
// the game's world has it) and the mean row of those pixels as a share of the height.
struct BlueChips {
    int samples = 0;
    double meanRow = 1;
};
BlueChips blueChips(const engine::Image& img) {
    BlueChips out;
    double rows = 0;
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3) {
            auto p = img.pixel(x, y);
            if (p.b > 190 && p.r < 110 && p.b - p.g > 60) {
                ++out.samples;
                rows += y;
            }
        }
    if (out.samples) out.meanRow = rows / out.samples / img.height();
    return out;
}

TEST(Autoplay, PlaysEveryGameFillsTheBoxTwiceAndQuitsCleanly) {
    fs::path dir = fs::temp_directory_path() / ("q14-e2e-autoplay-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path err = dir / "stderr.txt";
    int rc = runApp({"--headless", "--fast", "--autoplay", "--device", "phone", "--data-dir",
                     (dir / "data").string()},
                    err);
    const std::string log = readAll(err);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_NE(log.find("Game0101: box 2 full"), std::string::npos) << log;
    EXPECT_NE(log.find("every game visited"), std::string::npos) << log;

    std::vector<fs::path> pictures;
    for (const auto& f : fs::directory_iterator(dir / "data" / "Highlight"))
        if (f.path().filename().string().starts_with("Game0101-") && f.path().extension() == ".png")
            pictures.push_back(f.path());
    // One taken by play-again, one by the end button; both show a full box.
    ASSERT_EQ(pictures.size(), 2u) << log;
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.filename().string());
        auto img = engine::PngCodec::decodeFile(p);
        ASSERT_TRUE(img);
        EXPECT_EQ(img->width(), 594);
        EXPECT_EQ(img->height(), 1056);
        // The ten blue chips lie in the box, up in the picture, not on the mat below it.
        BlueChips blue = blueChips(*img);
        EXPECT_GT(blue.samples, 400) << "mean row " << blue.meanRow;
        EXPECT_LT(blue.meanRow, 0.6) << blue.samples << " samples";
    }
    fs::remove_all(dir);
}

}  // namespace
