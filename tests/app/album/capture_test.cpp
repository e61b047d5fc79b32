// Captures through the renderer: the written file as an independent PNG reader sees it, the
// manager's album operations, failed writes and the wait for pending writes.
#include <png.h>

#include <atomic>
#include <cstdio>
#include <future>
#include <thread>

#include "AlbumFixture.h"
#include "app/core/GameManager.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessDisplay.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/storage/DataPaths.h"

using Tamsel::Quillo14::GameManager;
using Tamsel::Quillo14::ScreenShotStore;

namespace {

// What libpng itself reads from a file: the header and the rows, nothing of our codec.
struct PngFile {
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = -1, interlace = -1;
    std::vector<std::vector<uint8_t>> rows;
    bool ok = false;
    std::array<int, 3> rgb(int x, int y) const {
        const auto& r = rows[static_cast<size_t>(y)];
        return {r[x * 3], r[x * 3 + 1], r[x * 3 + 2]};
    }
};

PngFile readWithLibpng(const std::string& path) {
    PngFile out;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return out;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        out.ok = false;
        return out;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    png_get_IHDR(png, info, &out.width, &out.height, &out.bitDepth, &out.colorType, &out.interlace,
                 nullptr, nullptr);
    const size_t rowBytes = png_get_rowbytes(png, info);
    out.rows.assign(out.height, std::vector<uint8_t>(rowBytes));
    for (auto& row : out.rows) png_read_row(png, row.data(), nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    out.ok = true;
    return out;
}

const engine::Color kSky = engine::Color::rgb(40, 160, 90);

// A main camera over a green field with a red 2 × 2 square at the centre and a blue unit
// square up and to the right at (3, 6).
struct CaptureTest : AlbumTest {
    engine::RenderSystem* render = nullptr;
    engine::Camera* camera = nullptr;

    void SetUp() override {
        AlbumTest::SetUp();
        render = world.addSystem<engine::RenderSystem>(
            world, std::make_unique<engine::HeadlessDisplay>(1080, 1920));
        render->setSkipUnseenFrames(true);
        auto* camObj = world.createObject("Main Camera");
        camObj->transform().setLocalPosition({0, 0, -10});
        camera = camObj->addComponent<engine::Camera>();
        camera->setOrthographicSize(9.6f);
        camera->setBackgroundColor(kSky);
        square("Red", {0, 0, 0}, 2, engine::Rgba8::opaque(230, 20, 20));
        square("Blue", {3, 6, 0}, 1, engine::Rgba8::opaque(20, 40, 230));
    }
    void square(const char* name, engine::Vec3 at, float size, engine::Rgba8 colour) {
        auto tex = engine::Texture::fromImage(engine::Image(8, 8, colour));
        auto* obj = world.createObject(name);
        obj->transform().setLocalPosition(at);
        auto* sr = obj->addComponent<engine::SpriteRenderer>();
        sr->setSprite(engine::Sprite::create(tex, 8.f / size));
    }
};

}  // namespace

TEST_F(CaptureTest, WritesA594By1056EightBitRgbPngOfTheMainCamera) {
    auto album = store();
    std::string path = album.capture(*render, *camera, "Game0101");
    ASSERT_EQ(album.list(), std::vector<std::string>{path});
    EXPECT_EQ(fs::path(path).filename(), "Game0101-20240302_153005.png");

    PngFile png = readWithLibpng(path);
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.width, 594u);
    EXPECT_EQ(png.height, 1056u);
    EXPECT_EQ(png.bitDepth, 8);
    EXPECT_EQ(png.colorType, PNG_COLOR_TYPE_RGB);
    EXPECT_EQ(png.interlace, PNG_INTERLACE_NONE);

    // 1056 rows over 19.2 units: 55 pixels a unit, the centre at (297, 528), rows top first.
    EXPECT_EQ(png.rgb(297, 528), (std::array<int, 3>{230, 20, 20}));
    EXPECT_EQ(png.rgb(297 + 3 * 55, 528 - 6 * 55), (std::array<int, 3>{20, 40, 230}));
    EXPECT_EQ(png.rgb(297 + 3 * 55, 528 + 6 * 55), (std::array<int, 3>{40, 160, 90}));
    EXPECT_EQ(png.rgb(5, 5), (std::array<int, 3>{40, 160, 90}));
    // The camera's own target is left as it was: it still draws to the screen.
    EXPECT_EQ(camera->targetTexture(), nullptr);

    // Kept beside the test binaries for a person to look at.
    fs::create_directories(fs::path(Q14_BIN_DIR) / "look");
    fs::copy_file(path, fs::path(Q14_BIN_DIR) / "look" / "album_capture.png",
                  fs::copy_options::overwrite_existing);
}

TEST_F(CaptureTest, AlbumOperationsWaitForPendingWrites) {
    // Hold the writer until a listing is under way on another thread.
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    writer->post([opened] { opened.wait(); });
    auto album = store();
    std::string path = album.capture(*render, *camera, "Game0201");
    EXPECT_FALSE(fs::exists(path));

    std::atomic<bool> listing{false};
    std::vector<std::string> seen;
    std::thread viewer([&] {
        listing = true;
        seen = album.list();
    });
    while (!listing) std::this_thread::yield();
    gate.set_value();
    viewer.join();
    EXPECT_EQ(seen, std::vector<std::string>{path});
    EXPECT_EQ(writer->pending(), 0u);
}

TEST_F(CaptureTest, QueuedPicturesAreWrittenWhenTheWriterEnds) {
    std::vector<std::string> paths;
    {
        auto album = store();
        for (int i = 0; i < 3; ++i) {
            paths.push_back(album.capture(*render, *camera, "Game0401"));
            world.wallClock().moveBy(1s);
        }
        writer.reset();
    }
    for (const auto& p : paths) EXPECT_TRUE(fs::exists(p)) << p;
}

TEST_F(CaptureTest, FailedWritesAreLoggedAndTheAlbumGoesOn) {
    engine::LogCapture log;
    auto album = store();

    // The folder removed behind the app's back: the capture brings it back.
    album.list();
    fs::remove_all(folder);
    std::string path = album.capture(*render, *camera, "Game0101");
    EXPECT_EQ(album.list(), std::vector<std::string>{path});

    // The target name is taken by a folder: that write fails, the next one works.
    world.wallClock().moveBy(1s);
    fs::path blocked = folder / ScreenShotStore::fileName("Game0102", world.wallClock().localNow());
    fs::create_directory(blocked);
    album.capture(*render, *camera, "Game0102");
    album.list();
    EXPECT_TRUE(log.contains("CaptureScreenShot: could not write " + blocked.string()));
    EXPECT_TRUE(fs::is_directory(blocked));
    world.wallClock().moveBy(1s);
    std::string after = album.capture(*render, *camera, "Game0102");
    EXPECT_EQ(album.list().front(), after);

    // The album's place is taken by a plain file: nothing can be stored, nothing breaks.
    fs::remove_all(folder);
    std::ofstream(folder) << "not a folder";
    log.clear();
    album.capture(*render, *camera, "Game0101");
    EXPECT_TRUE(album.list().empty());
    EXPECT_TRUE(log.contains("CaptureScreenShot: no album folder"));
    album.deleteOldestFileIfNeed();
    album.deleteFilesOfEarlierDays();
    EXPECT_TRUE(fs::is_regular_file(folder));
}

// The manager's operations: the folder under the data folder, its main camera, its world's
// wall clock and writer.
TEST_F(CaptureTest, GameManagerAlbumUsesTheDataFolderAndTheMainCamera) {
    engine::DataPaths::setDataDir(dataDir);
    auto* gm = world.createObject("GameManager")->addComponent<GameManager>();
    engine::LogCapture log;  // after the manager's creation, which switches the log off
    EXPECT_EQ(gm->GetDicPath(), (dataDir / "Highlight").string());
    EXPECT_TRUE(gm->GetScreenShotList().empty());

    gm->CaptureScreenShot("Game0101");
    EXPECT_TRUE(log.contains("no main camera"));
    EXPECT_TRUE(gm->GetScreenShotList().empty());

    gm->mainCamera = camera;
    gm->CaptureScreenShot("Game0101");
    EXPECT_TRUE(log.contains((folder / "Game0101-20240302_153005.png").string()));
    std::vector<std::string> listed = gm->GetScreenShotList();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(readWithLibpng(listed[0]).width, 594u);

    addFile("yesterday.png", local(2024, 3, 1, 10, 0, 0));
    for (int i = 0; i < 16; ++i) addFile("old" + std::to_string(i) + ".png", start() - 1h);
    gm->DeleteOldestFileIfNeed();
    EXPECT_EQ(gm->GetScreenShotList().size(), 15u);
    EXPECT_EQ(gm->GetScreenShotList().front(), listed[0]);
    gm->DeleteAllScreenShot();
    EXPECT_FALSE(fs::exists(folder / "yesterday.png"));
    engine::DataPaths::setDataDir({});
}
