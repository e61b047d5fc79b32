#pragma once
#include <filesystem>
#include <string>

namespace q14test {

// A fresh folder of its own below the system's temporary folder, named q14-<name>-XXXXXX, removed
// with everything in it when the object goes. `keepOnFailure` leaves it for a look when the
// running test has failed.
class TempDir {
public:
    explicit TempDir(const std::string& name = "test", bool keepOnFailure = false);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& p) const { return path_ / p; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
    bool keepOnFailure_;
};

}  // namespace q14test
