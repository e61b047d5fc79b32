/*
 * Decides where the app keeps its data and where it finds its streaming assets. Each folder can be
 * overridden at run time; an empty override means the default, worked out again on each request.
 * One mutex guards both overrides, and callers get copies.
 */
#include "engine/storage/DataPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/FileSystem.h"

#ifndef Q14_STREAMING_ASSETS_DIR
#define Q14_STREAMING_ASSETS_DIR "assets/streaming"
#endif

namespace engine {
namespace {

constexpr const char* kAppFolder = "quillo14";
constexpr const char* kFallbackFolder = ".quillo14";

struct Paths {
    std::mutex mutex;
    DataPaths::Path dataDir;       // empty: the default
    DataPaths::Path streamingDir;  // empty: the default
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

DataPaths::Path DataPaths::defaultStreamingAssetsDir() {
    return Path(Q14_STREAMING_ASSETS_DIR);
}

DataPaths::Path DataPaths::streamingAssetsDir() {
    std::lock_guard lock(paths().mutex);
    // The default is computed with the mutex held, so defaultStreamingAssetsDir must not lock it
    // again.
    return paths().streamingDir.empty() ? defaultStreamingAssetsDir() : paths().streamingDir;
}

void DataPaths::setStreamingAssetsDir(Path dir) {
    std::lock_guard lock(paths().mutex);
    paths().streamingDir = std::move(dir);
}

}  // namespace engine
