#include "app/core/ScreenShotStore.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>

#include "app/core/ScreenShotWriter.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/FileSystem.h"

namespace Tamsel::Quillo14 {

namespace fs = std::filesystem;
using engine::FileSystem;
using engine::Log;

namespace {

struct Entry {
    std::string path;
    FileSystem::SystemTime written;
};

// The capture time a file's name gives ("<capture name>-yyyyMMdd_HHmmss.png"), when it is one
// a time point holds.
std::optional<FileSystem::SystemTime> timeInName(const std::string& name) {
    constexpr std::string_view kPattern = "yyyyMMdd_HHmmss", kExt = ".png";
    const size_t stamp = kPattern.size() + kExt.size();
    if (name.size() <= stamp || name.compare(name.size() - kExt.size(), kExt.size(), kExt) != 0 ||
        name[name.size() - stamp - 1] != '-')
        return std::nullopt;
    auto local = engine::WallClock::parseExact(name.substr(name.size() - stamp, kPattern.size()),
                                               std::string(kPattern));
    if (!local || local->year < 1970 || local->year > 2200) return std::nullopt;
    return engine::WallClock::fromLocal(*local);
}

// The file's last-write time. One the system cannot give as a time point (set beyond what the
// type holds, year 2446 say) is taken from the name, or else counts as the oldest, so that such
// a file is still listed, counted and purged. Nothing for a file that is gone.
std::optional<FileSystem::SystemTime> writtenOf(const fs::path& path, const std::string& name) {
    if (auto t = FileSystem::lastWriteSystemTime(path)) return t;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) return std::nullopt;
    return timeInName(name).value_or(FileSystem::SystemTime{});
}

// Every file of the folder with its last-write time, newest first; equal times keep the
// listing's (name) order. Creates the folder when it is missing.
std::vector<Entry> entriesOf(const fs::path& folder) {
    if (!FileSystem::createDirectory(folder)) return {};
    auto names = FileSystem::listFiles(folder);
    if (!names) return {};
    std::vector<Entry> out;
    out.reserve(names->size());
    for (const std::string& name : *names) {
        std::string path = (folder / name).string();
        // A file that vanished between the listing and the look-up is no longer in the album.
        if (auto t = writtenOf(path, name)) out.push_back({std::move(path), *t});
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Entry& a, const Entry& b) { return a.written > b.written; });
    return out;
}

void trim(const fs::path& folder) {
    std::vector<Entry> entries = entriesOf(folder);
    for (size_t i = ScreenShotStore::kKeepBeforeCapture; i < entries.size(); ++i)
        FileSystem::deleteFile(entries[i].path);
}

auto dayOf(const engine::DateTime& d) {
    return std::make_tuple(d.year, d.month, d.day);
}

}  // namespace

ScreenShotStore::ScreenShotStore(fs::path folder, const engine::WallClock& wallClock,
                                 ScreenShotWriter* writer, engine::PngEncodeOptions png)
    : folder_(std::move(folder)), wall_(wallClock), writer_(writer), png_(png) {}

std::string ScreenShotStore::fileName(const std::string& captureName,
                                      const engine::DateTime& local) {
    return captureName + "-" + engine::WallClock::format(local, "yyyyMMdd_HHmmss") + ".png";
}

std::string ScreenShotStore::capture(engine::RenderSystem& render, engine::Camera& camera,
                                     const std::string& captureName) {
    // The render has to happen now, in the frame of the press: it shows what the child made.
    engine::Image picture = render.renderCameraToImage(camera, kWidth, kHeight);
    return store(std::move(picture), captureName);
}

std::string ScreenShotStore::store(engine::Image picture, const std::string& captureName) {
    const auto when = wall_.now();
    const std::string path =
        (folder_ / fileName(captureName, engine::WallClock::toLocal(when))).string();
    Log::info("{}", path);
    if (!writer_) {
        write(folder_, path, picture, when, png_);
        return path;
    }
    writer_->post([folder = folder_, path, picture = std::move(picture), when, png = png_] {
        write(folder, path, picture, when, png);
    });
    return path;
}

void ScreenShotStore::write(const fs::path& folder, const std::string& path,
                            const engine::Image& picture, FileSystem::SystemTime when,
                            const engine::PngEncodeOptions& png) {
    // The folder may have been removed since the last capture; the capture brings it back.
    if (!FileSystem::createDirectory(folder)) {
        Log::error("CaptureScreenShot: no album folder, picture not saved: {}", path);
        return;
    }
    trim(folder);
    std::optional<std::vector<uint8_t>> bytes = engine::PngCodec::encode(picture, png);
    if (!bytes) {
        Log::error("CaptureScreenShot: could not encode {}", path);
        return;
    }
    if (!FileSystem::writeFile(path, *bytes)) {
        Log::error("CaptureScreenShot: could not write {}", path);
        return;
    }
    // The album orders by this time and the purge reads its day from it: both follow the app's
    // wall clock, which a test or a scenario may have moved.
    FileSystem::setLastWriteTime(path, when);
}

void ScreenShotStore::waitForWrites() {
    if (writer_) writer_->waitIdle();
}

std::vector<std::string> ScreenShotStore::list() {
    waitForWrites();
    std::vector<std::string> out;
    for (Entry& e : entriesOf(folder_)) out.push_back(std::move(e.path));
    return out;
}

void ScreenShotStore::deleteOldestFileIfNeed() {
    waitForWrites();
    trim(folder_);
}

void ScreenShotStore::deleteFilesOfEarlierDays() {
    waitForWrites();
    if (!FileSystem::isDirectory(folder_)) return;
    // Half-written pictures of a run that was killed: nothing else ever removes them.
    if (int n = FileSystem::removeStaleTemporaries(folder_))
        Log::info("DeleteAllScreenShot: {} unfinished picture(s) of an earlier run removed", n);
    auto names = FileSystem::listFiles(folder_);
    if (!names) return;
    const auto today = dayOf(wall_.localNow());
    for (const std::string& name : *names) {
        const fs::path path = folder_ / name;
        auto written = writtenOf(path, name);
        // Files of today stay, and so do files dated after today (a clock set back).
        if (written && dayOf(engine::WallClock::toLocal(*written)) < today)
            FileSystem::deleteFile(path);
    }
}

}  // namespace Tamsel::Quillo14
