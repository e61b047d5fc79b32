#pragma once
#include <filesystem>
#include <string>

namespace q14test {

// A whole-app run made once by a CTest set-up test (tests/e2e/runs) and read by the tests that
// check it: its folder, the app's exit status and standard error (the log), and its data folder.
struct FixtureRun {
    std::filesystem::path dir;
    int status = -1;
    std::string log;
    std::filesystem::path data() const { return dir / "data"; }
};

// The run named `name`. When it is not there (the program was started without CTest), `status`
// is -1 and `log` says how to make it.
FixtureRun fixtureRun(const std::string& name);

}  // namespace q14test
