#pragma once
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "app/art/Painter.h"
#include "app/scenes/art/PictureStore.h"

#ifndef Q14_BIN_DIR
#error "the test programs' folder (Q14_BIN_DIR) is needed for the picture store"
#endif

namespace q14test {

// While it lives, the app's pictures painted in this test are kept on disk for the program's
// other tests (each runs in a process of its own) and read back instead of painted again: the
// same pixels, key and sprite, and the cache holds and lets them go as ever. The folder belongs
// to this build of the program and its font (build/test-pictures/<program>-<build>/<font>);
// folders of the program's earlier builds are removed. Set up by the app's test worlds.
class PictureStoreScope {
public:
    PictureStoreScope() : previous_(Tamsel::Quillo14::art::PictureStore::use(folder())) {}
    ~PictureStoreScope() { Tamsel::Quillo14::art::PictureStore::use(previous_); }
    PictureStoreScope(const PictureStoreScope&) = delete;
    PictureStoreScope& operator=(const PictureStoreScope&) = delete;

    static std::filesystem::path folder() {
        static const std::filesystem::path path = [] {
            std::error_code ec;
            const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
            const std::string build = stamp(exe),
                              font = stamp(Tamsel::Quillo14::art::Painter::fontPath());
            if (ec || build.empty() || font.empty()) return std::filesystem::path{};  // off
            const std::filesystem::path root =
                std::filesystem::path(Q14_BIN_DIR).parent_path() / "test-pictures";
            const std::string program = exe.filename().string();
            // Earlier builds' pictures may be painted by code since changed.
            for (const auto& entry : std::filesystem::directory_iterator(root, ec)) {
                const std::string name = entry.path().filename().string();
                if (name.rfind(program + "-", 0) == 0 && name != program + "-" + build)
                    std::filesystem::remove_all(entry.path(), ec);
            }
            return root / (program + "-" + build) / font;
        }();
        return path;
    }

private:
    // What tells one build of a file from another: its size, inode and change time.
    static std::string stamp(const std::filesystem::path& file) {
        struct stat st {};
        if (file.empty() || ::stat(file.c_str(), &st) != 0) return {};
        return std::to_string(st.st_size) + "-" + std::to_string(st.st_ino) + "-" +
               std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
    }

    std::filesystem::path previous_;
};

}  // namespace q14test
