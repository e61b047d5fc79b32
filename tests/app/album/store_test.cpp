// The album's rules on a real temporary folder: names, order, the cap before each capture and
// the purge of earlier days.
#include <string>
#include <vector>

#include "AlbumFixture.h"
#include "engine/image/Image.h"

using Tamsel::Quillo14::ScreenShotStore;

namespace {

engine::Image picture(uint8_t shade) {
    return engine::Image(6, 4, engine::Rgba8::opaque(shade, 0, 0));
}

// Names chosen so that name order and time order disagree: the newest has the last name.
std::vector<std::string> fillAlbum(AlbumTest& t, int count) {
    std::vector<std::string> newestFirst;
    for (int i = 0; i < count; ++i) {
        std::string name = "Game0101-f" + std::to_string(199 - i).substr(1) + ".png";
        t.addFile(name, AlbumTest::start() - std::chrono::minutes(i + 1));
        newestFirst.push_back(name);
    }
    return newestFirst;
}

}  // namespace

TEST_F(AlbumTest, CaptureKeepsTheFifteenNewestAndAddsOne) {
    struct Case {
        int present;
        int deleted;
    };
    for (Case c : {Case{0, 0}, Case{15, 0}, Case{16, 1}, Case{20, 5}}) {
        SCOPED_TRACE(c.present);
        fs::remove_all(folder);
        std::vector<std::string> before = fillAlbum(*this, c.present);
        auto album = store();
        std::string path = album.store(picture(200), "Game0102");

        std::vector<std::string> expected{fs::path(path).filename().string()};
        expected.insert(expected.end(), before.begin(), before.end() - c.deleted);
        EXPECT_EQ(namesOf(album.list()), expected);
        EXPECT_EQ(namesOnDisk().size(), static_cast<size_t>(c.present - c.deleted + 1));
    }
}

TEST_F(AlbumTest, FileNameIsCaptureNameAndLocalTime) {
    auto album = store();
    std::string path = album.store(picture(1), "Game0301_07");
    EXPECT_EQ(path, (folder / "Game0301_07-20240302_153005.png").string());
    world.wallClock().moveBy(std::chrono::hours(9) + 29min + 55s);  // 2024-03-03 01:00:00
    EXPECT_EQ(fs::path(album.store(picture(1), "Game0401")).filename(),
              "Game0401-20240303_010000.png");
}

TEST_F(AlbumTest, ListIsNewestFirstByLastWriteTimeWithTiesInFolderOrder) {
    addFile("a-oldest.png", start() - 3h);
    addFile("b-tie.png", start() - 1h);
    addFile("c-newest.png", start() + 1h);
    addFile("d-tie.png", start() - 1h);
    addFile("notes.txt", start() - 2h);  // not a picture, listed all the same
    auto album = store();
    EXPECT_EQ(namesOf(album.list()),
              (std::vector<std::string>{"c-newest.png", "b-tie.png", "d-tie.png", "notes.txt",
                                        "a-oldest.png"}));
    for (const std::string& p : album.list()) EXPECT_EQ(fs::path(p).parent_path(), folder);
}

TEST_F(AlbumTest, NonPictureFilesCountTowardsTheCap) {
    std::vector<std::string> before = fillAlbum(*this, 15);
    addFile("readme.txt", start() - 1h);  // the oldest of sixteen
    auto album = store();
    album.store(picture(3), "Game0101");
    album.list();  // waits for the writer
    std::vector<std::string> names = namesOnDisk();
    EXPECT_EQ(names.size(), 16u);
    EXPECT_EQ(std::count(names.begin(), names.end(), "readme.txt"), 0);

    // Newer than every picture, it stays and pushes the oldest picture out instead.
    addFile("later.txt", start() + 1h);
    world.wallClock().moveBy(1s);  // a new name, not a replacement
    album.store(picture(4), "Game0101");
    album.list();
    names = namesOnDisk();
    EXPECT_EQ(names.size(), 16u);
    EXPECT_EQ(std::count(names.begin(), names.end(), "later.txt"), 1);
}

TEST_F(AlbumTest, ListingCreatesAMissingFolderAndPurgeDoesNot) {
    auto album = store();
    album.deleteFilesOfEarlierDays();
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(album.list().empty());
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(AlbumTest, PurgeRemovesOnlyEarlierCalendarDays) {
    // Now is 2024-03-02 15:30:05 local.
    addFile("yesterday-late.png", local(2024, 3, 1, 23, 59, 59));
    addFile("last-week.png", local(2024, 2, 24, 12, 0, 0));
    addFile("last-year-same-day.png", local(2023, 3, 2, 12, 0, 0));
    addFile("today-midnight.png", local(2024, 3, 2, 0, 0, 0));
    addFile("today-now.png", start());
    addFile("tomorrow.png", local(2024, 3, 3, 8, 0, 0));
    store().deleteFilesOfEarlierDays();
    EXPECT_EQ(namesOnDisk(),
              (std::vector<std::string>{"today-midnight.png", "today-now.png", "tomorrow.png"}));
}

TEST_F(AlbumTest, PurgeFollowsTheWallClockIntoTheNextDay) {
    auto album = store();
    std::string path = album.store(picture(9), "Game0101");
    album.deleteFilesOfEarlierDays();
    EXPECT_TRUE(fs::exists(path));
    // The picture carries the app's clock time, so the purge of the app's next day removes it.
    world.wallClock().moveBy(std::chrono::hours(9));
    album.deleteFilesOfEarlierDays();
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(AlbumTest, TwoCapturesInOneSecondShareAPathAndTheSecondWins) {
    fillAlbum(*this, 15);
    auto album = store();
    std::string first = album.store(picture(10), "Game0101");
    world.step(0.5f);  // still 15:30:05
    std::string second = album.store(picture(250), "Game0101");
    EXPECT_EQ(first, second);
    std::vector<std::string> listed = album.list();
    EXPECT_EQ(listed.front(), second);
    // The second capture trimmed the sixteen to fifteen, then replaced the first picture.
    EXPECT_EQ(listed.size(), 15u);
    auto decoded = engine::PngCodec::decodeFile(second);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixel(0, 0).r, 250);
}

TEST_F(AlbumTest, LastWriteTimeIsTheCaptureTimeOfTheWallClock) {
    world.wallClock().moveBy(-std::chrono::hours(24 * 400));  // far from the real date
    auto album = store();
    auto expected = world.wallClock().now();
    std::string path = album.store(picture(5), "Game0202");
    album.list();  // waits for the write
    auto written = engine::FileSystem::lastWriteSystemTime(path);
    ASSERT_TRUE(written);
    EXPECT_LT(std::chrono::abs(*written - expected), 1ms);
}

TEST_F(AlbumTest, SynchronousStoreBehavesTheSame) {
    std::vector<std::string> before = fillAlbum(*this, 20);
    auto album = store(false);
    std::string path = album.store(picture(7), "Game0101");
    // No writer: the file is there when the call returns.
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(namesOnDisk().size(), 16u);
    EXPECT_EQ(namesOf(album.list()).back(), before[14]);
}
