#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// File helpers for the data folder. None of them throws: a failure answers false or nullopt and
// writes one log line naming the path and the system's reason.
class FileSystem {
public:
    using Path = std::filesystem::path;
    using FileTime = std::filesystem::file_time_type;
    using SystemTime = std::chrono::system_clock::time_point;

    // Creates the folder and its missing parents; true if it exists afterwards.
    static bool createDirectory(const Path& dir);
    static bool isDirectory(const Path& path);
    static bool isFile(const Path& path);

    // Names (not paths) of the regular files directly in `dir`, sorted by name so that the
    // order is the same on every run. Unfinished writes of writeFile are left out.
    static std::optional<std::vector<std::string>> listFiles(const Path& dir);

    static std::optional<FileTime> lastWriteTime(const Path& file);
    static std::optional<SystemTime> lastWriteSystemTime(const Path& file);
    static bool setLastWriteTime(const Path& file, SystemTime when);
    static SystemTime toSystemTime(FileTime t);
    static FileTime toFileTime(SystemTime t);

    // Why a read gave no bytes: no file there; one that cannot be read (no permission, an I/O
    // error), which is not damage and must be left as it is; or no regular file at all (a
    // folder, a FIFO, a device), which is never opened in a way that could block.
    enum class ReadError { None, Missing, Unreadable, NotRegularFile };

    // Regular files only. `error` (optional) says why nothing came back.
    static std::optional<std::vector<std::uint8_t>> readFile(const Path& file,
                                                             ReadError* error = nullptr);
    static std::optional<std::string> readText(const Path& file, ReadError* error = nullptr);

    // Replaces the file as one step: the bytes go to a temporary file in the same folder,
    // which is flushed to the disk and renamed over the target, then the folder is flushed.
    // Whoever reads the target, even after a crash, sees the old content or the new. The
    // temporary is created exclusively under a unique name, so nothing planted there is
    // followed or overwritten. `error` (optional) gets the system's reason on failure.
    static bool writeFile(const Path& file, std::span<const std::uint8_t> bytes,
                          std::string* error = nullptr);
    static bool writeText(const Path& file, std::string_view text);

    // False (with a log line) when the file is missing or cannot be removed.
    static bool deleteFile(const Path& file);

    // Renames a damaged `file` beside itself to "<name>.broken-<UTC stamp>" (with "-N" added
    // when that is taken), so it can still be looked at and is never overwritten unseen. The
    // new path; an empty path when the file is gone already; nothing (with `error` set) when it
    // cannot be moved.
    static std::optional<Path> moveAside(const Path& file, std::string* error = nullptr);

    // Removes writeFile's leftover temporaries in `dir` (those for `target` only, when given).
    // Call before the folder's files are written again. Returns how many were removed.
    static int removeStaleTemporaries(const Path& dir, std::string_view target = {});

    // Whether `name` is one of writeFile's temporaries for `target` (or for any file when
    // `target` is empty). Left behind only when a process dies in the middle of a write.
    static bool isTemporaryName(std::string_view name, std::string_view target = {});
};

}  // namespace engine
