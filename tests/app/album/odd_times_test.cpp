#include <fcntl.h>
#include <sys/stat.h>

#include "AlbumFixture.h"

namespace {

// Sets a file's last-write time to the start of `year` UTC, whatever the time types can hold.
void setYear(const fs::path& p, long long year) {
    struct timespec ts[2];
    ts[0].tv_sec = static_cast<time_t>((year - 1970) * 31'556'952LL);
    ts[0].tv_nsec = 0;
    ts[1] = ts[0];
    ASSERT_EQ(utimensat(AT_FDCWD, p.c_str(), ts, 0), 0);
}

}  // namespace

// A picture whose last-write time lies beyond what the time type holds still belongs to the
// album: it is listed and purged by the time in its name, or else as the oldest.
TEST_F(AlbumTest, FilesWithTimesBeyondTheTimeTypeAreListedAndPurged) {
    struct Odd {
        const char* name;
        long long year;  // of the last-write time
        bool staysAfterPurge;
    };
    const Odd odd[] = {
        {"Game0101-20240302_120000.png", 2446, true},   // today, by its name
        {"Game0101-20240301_120000.png", 2446, false},  // yesterday, by its name
        {"Game0102-24460101_000000.png", 2446, false},  // a name beyond range: old
        {"notes.txt", 2446, false},                     // no time in the name: old
        {"Game0401-20240302_150000.png", 2300, true},
    };
    for (const Odd& o : odd) setYear(addFile(o.name, start()), o.year);
    addFile("today-now.png", start());
    addFile("yesterday.png", local(2024, 3, 1, 9, 0, 0));

    auto album = store();
    EXPECT_EQ(namesOf(album.list()),
              (std::vector<std::string>{"today-now.png", "Game0401-20240302_150000.png",
                                        "Game0101-20240302_120000.png",
                                        "Game0101-20240301_120000.png", "yesterday.png",
                                        // No usable time at all: the oldest, in folder order.
                                        "Game0102-24460101_000000.png", "notes.txt"}));

    album.deleteFilesOfEarlierDays();
    std::vector<std::string> expected;
    for (const Odd& o : odd)
        if (o.staysAfterPurge) expected.push_back(o.name);
    expected.push_back("today-now.png");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesOnDisk(), expected);
}
