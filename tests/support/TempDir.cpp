#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <stdexcept>
#include <vector>

namespace q14test {

TempDir::TempDir(const std::string& name, bool keepOnFailure) : keepOnFailure_(keepOnFailure) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("q14-" + name + "-XXXXXX")).string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw std::runtime_error("cannot make a temporary folder " + pattern);
    path_ = buf.data();
}

TempDir::~TempDir() {
    if (keepOnFailure_ && ::testing::Test::HasFailure()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace q14test
