#include "engine/storage/DataPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/FileSystem.h"

// Set by the build: the install's bin-to-assets path, the install's and the build's folders.
#ifndef Q14_EXE_TO_ASSETS
#define Q14_EXE_TO_ASSETS "../share/quillo14"
#endif
#ifndef Q14_INSTALL_ASSETS_DIR
#define Q14_INSTALL_ASSETS_DIR "/usr/share/quillo14"
#endif
#ifndef Q14_BUILD_ASSETS_DIR
#define Q14_BUILD_ASSETS_DIR "assets"
#endif

namespace engine {
namespace {

constexpr const char* kAppFolder = "quillo14";
constexpr const char* kFallbackFolder = ".quillo14";

struct Paths {
    std::mutex mutex;
    DataPaths::Path dataDir;       // empty: the default
    DataPaths::Path assetsDir;     // empty: the default
    DataPaths::Path streamingDir;  // empty: <assets>/streaming
};
Paths& paths() {
    static Paths p;
    return p;
}

// Prefers HOME, then the user database; empty when neither names a folder.
DataPaths::Path homeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when there is no fixed limit, hence the fallback size. The entry's strings
    // live in buf, so it must outlast their use.
    std::vector<char> buf(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd pw{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found &&
        found->pw_dir && *found->pw_dir)
        return found->pw_dir;
    return {};
}

}  // namespace

DataPaths::Path DataPaths::defaultDataDir() {
    // Relative values are to be ignored, as the XDG rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        Path p(xdg);
        // "/data" gives /data/quillo14; a relative "data" falls through to the home folder.
        if (p.is_absolute()) return p / kAppFolder;
    }
    Path home = homeDir();
    if (home.empty()) {
        Log::warn("storage: no home folder; keeping data in the working folder");
        return Path(".") / kFallbackFolder;
    }
    return home / ".local" / "share" / kAppFolder;
}

DataPaths::Path DataPaths::dataDir() {
    Path dir;
    {
        // The lock covers only the copy, not the disk access below.
        std::lock_guard lock(paths().mutex);
        dir = paths().dataDir;
    }
    if (dir.empty()) dir = defaultDataDir();
    if (!FileSystem::isDirectory(dir)) FileSystem::createDirectory(dir);
    return dir;
}

void DataPaths::setDataDir(Path dir) {
    std::lock_guard lock(paths().mutex);
    paths().dataDir = std::move(dir);
}

DataPaths::Path DataPaths::executableDir() {
    std::error_code ec;
    Path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return {};
    return exe.parent_path();
}

DataPaths::Path DataPaths::findAssetsDir(const Path& exeDir) {
    std::vector<Path> candidates;
    if (!exeDir.empty()) {
        candidates.push_back((exeDir / Q14_EXE_TO_ASSETS).lexically_normal());
        candidates.push_back((exeDir / ".." / "assets").lexically_normal());
    }
    candidates.emplace_back(Q14_INSTALL_ASSETS_DIR);
    candidates.emplace_back(Q14_BUILD_ASSETS_DIR);
    for (const Path& c : candidates)
        if (FileSystem::isDirectory(c / "streaming")) return c;
    return candidates.back();
}

DataPaths::Path DataPaths::defaultAssetsDir() {
    // The program does not move while it runs.
    static const Path dir = findAssetsDir(executableDir());
    return dir;
}

DataPaths::Path DataPaths::assetsDir() {
    std::lock_guard lock(paths().mutex);
    return paths().assetsDir.empty() ? defaultAssetsDir() : paths().assetsDir;
}

void DataPaths::setAssetsDir(Path dir) {
    std::lock_guard lock(paths().mutex);
    paths().assetsDir = std::move(dir);
}

DataPaths::Path DataPaths::defaultStreamingAssetsDir() {
    return assetsDir() / "streaming";
}

DataPaths::Path DataPaths::streamingAssetsDir() {
    {
        std::lock_guard lock(paths().mutex);
        if (!paths().streamingDir.empty()) return paths().streamingDir;
    }
    return defaultStreamingAssetsDir();
}

void DataPaths::setStreamingAssetsDir(Path dir) {
    std::lock_guard lock(paths().mutex);
    paths().streamingDir = std::move(dir);
}

}  // namespace engine
