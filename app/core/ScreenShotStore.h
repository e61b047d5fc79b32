#pragma once
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/WallClock.h"
#include "engine/image/Image.h"
#include "engine/image/PngCodec.h"

namespace engine {
class Camera;
class RenderSystem;
}  // namespace engine

namespace Tamsel::Quillo14 {

class ScreenShotWriter;

// The day's highlight album: one PNG per capture in one folder, listed newest first by the
// files' last-write times, trimmed to the 15 newest before every capture and to today's files
// at start-up. Every time comes from the given wall clock (virtual in tests and scenarios), and
// each file's last-write time is set to its capture time so the listing and the purge agree
// with that clock.
//
// With a writer, a capture renders and reads back at once and leaves the trimming, encoding and
// writing to the writer's thread; every other operation first waits for that work, so what the
// album shows is exactly what a synchronous capture would have left. Without a writer all of it
// happens inside the call. Failures are logged; nothing throws.
class ScreenShotStore {
public:
    static constexpr int kWidth = 594;
    static constexpr int kHeight = 1056;
    // Files kept before a new one is written: the album holds at most one more.
    static constexpr size_t kKeepBeforeCapture = 15;

    ScreenShotStore(std::filesystem::path folder, const engine::WallClock& wallClock,
                    ScreenShotWriter* writer = nullptr,
                    engine::PngEncodeOptions png = engine::PngEncodeOptions::fast());

    const std::filesystem::path& folder() const { return folder_; }

    // File name of a capture: name + "-" + local "yyyyMMdd_HHmmss" + ".png".
    static std::string fileName(const std::string& captureName, const engine::DateTime& local);

    // Renders the camera at 594 × 1056 and stores the picture under `captureName`. Returns the
    // file's path (the write may still be under way).
    std::string capture(engine::RenderSystem& render, engine::Camera& camera,
                        const std::string& captureName);
    // Stores a picture already read back (RGB; alpha is dropped).
    std::string store(engine::Image picture, const std::string& captureName);

    // Full paths of every file in the folder, newest first; creates a missing folder.
    std::vector<std::string> list();
    // Deletes all but the 15 newest files.
    void deleteOldestFileIfNeed();
    // Deletes the files last written on an earlier local calendar day than today, and what
    // writes a killed run left unfinished (the start-up purge).
    void deleteFilesOfEarlierDays();

private:
    void waitForWrites();
    // The part of a capture after the read-back (on the writer's thread when there is one).
    static void write(const std::filesystem::path& folder, const std::string& path,
                      const engine::Image& picture, std::chrono::system_clock::time_point when,
                      const engine::PngEncodeOptions& png);

    std::filesystem::path folder_;
    const engine::WallClock& wall_;
    ScreenShotWriter* writer_;
    engine::PngEncodeOptions png_;
};

}  // namespace Tamsel::Quillo14
