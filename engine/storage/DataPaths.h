#pragma once
#include <filesystem>

namespace engine {

// Where the app keeps its files: the persistent data folder (preferences, album, service
// stores) and the read-only streaming-assets folder shipped with the app.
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

    static Path streamingAssetsDir();
    // An empty path goes back to the build's default (<build>/assets/streaming).
    static void setStreamingAssetsDir(Path dir);
    static Path defaultStreamingAssetsDir();
};

}  // namespace engine
