#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/ScreenShotStore.h"
#include "app/core/ScreenShotWriter.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/storage/FileSystem.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A temporary data folder and a world whose wall clock stands at 15:30:05 on 2 March 2024
// (local time) until a test moves it.
struct AlbumTest : ::testing::Test {
    std::optional<q14test::TempDir> tmp;
    fs::path dataDir;
    fs::path folder;
    engine::World world;
    // Held by pointer so that a test can end it early; a queued store must not be made or used
    // after that.
    std::unique_ptr<Tamsel::Quillo14::ScreenShotWriter> writer =
        std::make_unique<Tamsel::Quillo14::ScreenShotWriter>();

    static engine::WallClock::TimePoint local(int y, int mo, int d, int h, int mi, int s) {
        return engine::WallClock::fromLocal({y, mo, d, h, mi, s, 0});
    }
    static engine::WallClock::TimePoint start() { return local(2024, 3, 2, 15, 30, 5); }

    void SetUp() override {
        tmp.emplace("album");
        dataDir = tmp->path();
        folder = dataDir / "Highlight";
        world.wallClock().setStart(start());
    }
    void TearDown() override {
        writer.reset();
        std::error_code ec;
        fs::permissions(dataDir, fs::perms::owner_all, ec);  // a test may have locked it
        tmp.reset();
    }

    Tamsel::Quillo14::ScreenShotStore store(bool async = true) {
        return Tamsel::Quillo14::ScreenShotStore(folder, world.wallClock(),
                                                 async ? writer.get() : nullptr);
    }

    // A file of the album with the given last-write time.
    fs::path addFile(const std::string& name, engine::WallClock::TimePoint written,
                     const std::string& content = "x") {
        fs::create_directories(folder);
        fs::path p = folder / name;
        std::ofstream(p, std::ios::binary) << content;
        // The stream above is a temporary and is closed by the end of its statement; a later flush
        // would overwrite the time set here.
        EXPECT_TRUE(engine::FileSystem::setLastWriteTime(p, written));
        return p;
    }

    std::vector<std::string> namesOf(const std::vector<std::string>& paths) const {
        std::vector<std::string> out;
        for (const auto& p : paths) out.push_back(fs::path(p).filename().string());
        return out;
    }
    std::vector<std::string> namesOnDisk() const {
        auto names = engine::FileSystem::listFiles(folder);
        return names ? *names : std::vector<std::string>{};
    }
};
