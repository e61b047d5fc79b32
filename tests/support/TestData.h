#pragma once
#include <filesystem>
#include <string>

namespace q14test {

// One of the public test collections (JSONTestSuite, PngSuite) below the collections folder.
// The folder is $Q14_TESTDATA_DIR when set (then it must be there: CI sets it so these tests
// always run) or else the build's default, Q14_TESTDATA_DIR of the CMake cache
// (../shared/testdata beside the source tree). `missing` is empty when the tests can run and
// otherwise says, in one line, what is missing and where it would be found.
struct Collection {
    std::filesystem::path dir;
    std::string missing;
};
Collection collection(const std::string& subfolder);

}  // namespace q14test
