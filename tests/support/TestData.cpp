#include "tests/support/TestData.h"

#include <cstdlib>

namespace q14test {

Collection collection(const std::string& subfolder) {
    const char* set = std::getenv("Q14_TESTDATA_DIR");
    const bool explicitlySet = set && *set;
    const std::filesystem::path root =
        explicitlySet ? std::filesystem::path(set) : std::filesystem::path(Q14_TESTDATA_DEFAULT);
    Collection c{root / subfolder, {}};
    // An explicit setting is a promise that the collections are there: the test runs and fails
    // on a missing folder instead of being skipped.
    if (!explicitlySet && !std::filesystem::is_directory(c.dir))
        c.missing = "test collection " + subfolder + " not found at " + c.dir.string() +
                    " (put the shared testdata there, or set Q14_TESTDATA_DIR): skipped";
    return c;
}

}  // namespace q14test
