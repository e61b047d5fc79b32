#pragma once
#include <filesystem>

namespace engine {

// Where the app keeps its files: the persistent data folder (preferences, album, service
// stores) and the read-only assets shipped with the app (streaming/, sound/, config/).
class DataPaths {
public:
    using Path = std::filesystem::path;

    // The data folder, created if missing (a failure is logged; the path is still answered).
    static Path dataDir();
    // Moves the data folder (the runtime's --data-dir); an empty path goes back to the default.
    static void setDataDir(Path dir);
    // $XDG_DATA_HOME/quillo14 when that variable holds an absolute path, else
    // ~/.local/share/quillo14. Read from the environment on every call.
    static Path defaultDataDir();

    // The assets folder in use: the one set (--assets), else defaultAssetsDir().
    static Path assetsDir();
    // An empty path goes back to the default.
    static void setAssetsDir(Path dir);
    // Found beside the program first, so an installed tree works wherever it was unpacked or
    // moved: <exe dir>/<bin-to-data path of the install>/quillo14 (../share/quillo14), then
    // <exe dir>/../assets (a build tree), then the install prefix's, then the build's own
    // folder; the first that holds a streaming/ folder wins (the last one when none does).
    static Path defaultAssetsDir();
    // The same search from a given program folder (tests).
    static Path findAssetsDir(const Path& exeDir);
    // The folder of the running program (/proc/self/exe); empty when it cannot be read.
    static Path executableDir();

    // assetsDir()/streaming unless set on its own.
    static Path streamingAssetsDir();
    // An empty path goes back to the default (assetsDir()/streaming).
    static void setStreamingAssetsDir(Path dir);
    static Path defaultStreamingAssetsDir();
};

}  // namespace engine
