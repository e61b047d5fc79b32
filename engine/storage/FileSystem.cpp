#include "engine/storage/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

namespace engine {
namespace {
// libc++ before 17 (the browser build's) has no file_clock::to_sys/from_sys; its file clock
// counts from the Unix epoch, as the system clock does.
template <class D>
auto fileToSys(std::chrono::time_point<std::chrono::file_clock, D> t) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
    return std::chrono::time_point<std::chrono::system_clock, D>(t.time_since_epoch());
#else
    return std::chrono::file_clock::to_sys(t);
#endif
}
template <class D>
auto sysToFile(std::chrono::time_point<std::chrono::system_clock, D> t) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
    return std::chrono::time_point<std::chrono::file_clock, D>(t.time_since_epoch());
#else
    return std::chrono::file_clock::from_sys(t);
#endif
}
}  // namespace

namespace fs = std::filesystem;

namespace {

// A temporary for "prefs.json" is ".prefs.json.tmp-" followed by six random characters.
constexpr std::string_view kTempMarker = ".tmp-";
constexpr std::size_t kTempRandomChars = 6;  // what mkstemp fills in

std::string errnoText(int err) {
    return std::error_code(err, std::generic_category()).message();
}

// write() may accept fewer bytes than asked, so the loop moves on by what was taken until nothing
// is left. On false, errno still holds the reason, which writeFile saves for its log line.
bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

int fsyncRetry(int fd) {
    int rc;
    do rc = ::fsync(fd);
    while (rc != 0 && errno == EINTR);
    return rc;
}

// Makes the rename itself durable. Some file systems cannot sync a folder; that is not worth
// failing a write for, the file's own data is already on the disk.
void syncFolder(const fs::path& dir) {
    // A file given as a bare name has an empty parent path; its folder is then the current one.
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    if (fsyncRetry(fd) != 0 && errno != EINVAL && errno != ENOTSUP)
        Log::warn("storage: could not flush folder {}: {}", dir.string(), errnoText(errno));
    ::close(fd);
}

template <class Container>
std::optional<Container> readWhole(const fs::path& file, FileSystem::ReadError* error) {
    using ReadError = FileSystem::ReadError;
    auto failed = [&](ReadError why) -> std::optional<Container> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (error) *error = ReadError::None;
    // Without blocking: a FIFO or a device put where a file should be would otherwise hold the
    // caller in open() for good.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        Log::warn("storage: cannot open {}: {}", file.string(), errnoText(err));
        return failed(err == ENOENT ? ReadError::Missing : ReadError::Unreadable);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        Log::warn("storage: {} is not a regular file", file.string());
        ::close(fd);
        return failed(ReadError::NotRegularFile);
    }
    Container out;
    char buf[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::warn("storage: cannot read {}: {}", file.string(), errnoText(errno));
            ::close(fd);
            return failed(ReadError::Unreadable);
        }
        if (n == 0) break;
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    return out;
}

}  // namespace

bool FileSystem::createDirectory(const Path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // The answer comes from this check, because create_directories also returns false for a folder
    // that already exists. The check overwrites ec too, so a clear ec below means that the path
    // was examined and is something other than a folder.
    if (fs::is_directory(dir, ec)) return true;
    Log::warn("storage: cannot create folder {}: {}", dir.string(),
              ec ? ec.message() : std::string("a file is in the way"));
    return false;
}

bool FileSystem::isDirectory(const Path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool FileSystem::isFile(const Path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<std::vector<std::string>> FileSystem::listFiles(const Path& dir) {
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) {
        Log::warn("storage: cannot list {}: {}", dir.string(), ec.message());
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (fs::directory_iterator end; it != end; it.increment(ec)) {
        // A separate error code: an entry whose type cannot be read is skipped without disturbing
        // ec, which belongs to the iteration.
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;
        std::string name = it->path().filename().string();
        if (isTemporaryName(name)) continue;
        names.push_back(std::move(name));
    }
    // A failed increment turns the iterator into the end iterator, so the loop stops as if
    // finished. Only ec tells the difference, and a partial list is not returned.
    if (ec) {
        Log::warn("storage: cannot list {}: {}", dir.string(), ec.message());
        return std::nullopt;
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<FileSystem::FileTime> FileSystem::lastWriteTime(const Path& file) {
    std::error_code ec;
    auto t = fs::last_write_time(file, ec);
    if (ec) {
        Log::warn("storage: no write time for {}: {}", file.string(), ec.message());
        return std::nullopt;
    }
    return t;
}

std::optional<FileSystem::SystemTime> FileSystem::lastWriteSystemTime(const Path& file) {
    auto t = lastWriteTime(file);
    if (!t) return std::nullopt;
    // The two clocks' ranges differ by their epochs: a file time near the end of its own range
    // does not fit a system time point, and is no time for us then.
    using std::chrono::seconds;
    const auto sys = fileToSys(std::chrono::floor<seconds>(*t));
    constexpr auto kLimit =
        std::chrono::duration_cast<seconds>(SystemTime::duration::max()) - seconds(1);
    if (sys.time_since_epoch() >= kLimit || sys.time_since_epoch() <= -kLimit) {
        Log::warn("storage: the write time of {} is beyond what a time point holds", file.string());
        return std::nullopt;
    }
    return toSystemTime(*t);
}

bool FileSystem::setLastWriteTime(const Path& file, SystemTime when) {
    std::error_code ec;
    fs::last_write_time(file, toFileTime(when), ec);
    if (ec) {
        Log::warn("storage: cannot set write time of {}: {}", file.string(), ec.message());
        return false;
    }
    return true;
}

FileSystem::SystemTime FileSystem::toSystemTime(FileTime t) {
    return std::chrono::time_point_cast<SystemTime::duration>(fileToSys(t));
}

FileSystem::FileTime FileSystem::toFileTime(SystemTime t) {
    return std::chrono::time_point_cast<FileTime::duration>(sysToFile(t));
}

std::optional<std::vector<std::uint8_t>> FileSystem::readFile(const Path& file, ReadError* error) {
    return readWhole<std::vector<std::uint8_t>>(file, error);
}

std::optional<std::string> FileSystem::readText(const Path& file, ReadError* error) {
    return readWhole<std::string>(file, error);
}

bool FileSystem::writeFile(const Path& file, std::span<const std::uint8_t> bytes,
                           std::string* error) {
    const fs::path dir = file.parent_path();
    const std::string name = file.filename().string();
    if (name.empty() || name == "." || name == "..") {
        Log::warn("storage: not a file name: {}", file.string());
        if (error) *error = "not a file name";
        return false;
    }
    // Hidden and unique, so a half-written leftover is never taken for a real file.
    std::string temp = (dir / ("." + name + std::string(kTempMarker) + "XXXXXX")).string();
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        Log::warn("storage: cannot write {}: {}", file.string(), errnoText(err));
        if (error) *error = errnoText(err);
        return false;
    }
    bool ok = writeAll(fd, bytes.data(), bytes.size()) && fsyncRetry(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        Log::warn("storage: cannot write {}: {}", file.string(), errnoText(err));
        if (error) *error = errnoText(err);
        return false;
    }
    syncFolder(dir);
    return true;
}

bool FileSystem::writeText(const Path& file, std::string_view text) {
    return writeFile(file, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

bool FileSystem::deleteFile(const Path& file) {
    std::error_code ec;
    // Looks at the link itself, so a symbolic link is deleted rather than what it points to, even
    // when it dangles. Folders are refused here because fs::remove would delete an empty one.
    auto st = fs::symlink_status(file, ec);
    if (!fs::is_regular_file(st) && !fs::is_symlink(st)) {
        Log::warn("storage: no file to delete at {}", file.string());
        return false;
    }
    if (!fs::remove(file, ec)) {
        Log::warn("storage: cannot delete {}: {}", file.string(),
                  ec ? ec.message() : std::string("already gone"));
        return false;
    }
    return true;
}

std::optional<FileSystem::Path> FileSystem::moveAside(const Path& file, std::string* error) {
    const std::string stamp =
        WallClock::format(WallClock::toUtc(std::chrono::system_clock::now()), "yyyyMMddTHHmmssZ");
    // The stamp counts whole seconds, so a second move within the same second finds the name taken
    // and gets "-1", a third "-2".
    const std::string base = file.filename().string() + ".broken-" + stamp;
    std::error_code ec;
    for (int n = 0; n < 1000; ++n) {
        Path target = file.parent_path() / (n == 0 ? base : base + "-" + std::to_string(n));
        // rename would silently replace an existing file, so taken names are passed over.
        // symlink_status makes a dangling link count as taken as well.
        if (fs::exists(fs::symlink_status(target, ec))) continue;
        fs::rename(file, target, ec);
        if (ec == std::errc::no_such_file_or_directory) return Path();
        if (!ec) return target;
        // Another name would not cure other errors, so the search stops with ec set. If all names
        // were taken, ec is clear and the message is "no free name".
        break;
    }
    if (error) *error = ec ? ec.message() : "no free name";
    return std::nullopt;
}

int FileSystem::removeStaleTemporaries(const Path& dir, std::string_view target) {
    // Only a process killed in the middle of a write leaves these behind.
    int removed = 0;
    std::error_code ec;
    fs::directory_iterator it(dir.empty() ? Path(".") : dir, ec);
    for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        if (!isTemporaryName(it->path().filename().string(), target)) continue;
        // Its own code, so that one file that cannot be removed does not end the loop.
        std::error_code removeEc;
        if (fs::remove(it->path(), removeEc)) ++removed;
    }
    return removed;
}

bool FileSystem::isTemporaryName(std::string_view name, std::string_view target) {
    if (name.size() < 1 + kTempMarker.size() + kTempRandomChars || name.front() != '.')
        return false;
    // Parsed from the end, where the lengths are fixed, so the target's name may itself contain
    // the marker. ".prefs.json.tmp-aB3xY9" has 22 characters: markerAt is 22 - 6 - 5 = 11, and the
    // 10 characters after the dot are "prefs.json".
    std::size_t markerAt = name.size() - kTempRandomChars - kTempMarker.size();
    if (name.substr(markerAt, kTempMarker.size()) != kTempMarker) return false;
    // With no target given, at least one character must stand between the leading dot and the
    // marker.
    if (target.empty()) return markerAt > 1;
    return name.substr(1, markerAt - 1) == target;
}

}  // namespace engine
