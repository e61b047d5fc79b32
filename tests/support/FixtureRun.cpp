#include "tests/support/FixtureRun.h"

#include "tests/support/Files.h"

namespace q14test {

FixtureRun fixtureRun(const std::string& name) {
    FixtureRun run;
    run.dir = std::filesystem::path(Q14_E2E_RUNS_DIR) / name;
    if (!std::filesystem::exists(run.dir / "status")) {
        run.log = "no run at " + run.dir.string() + ": start these tests through ctest, which " +
                  "runs the set-up test e2e_run_" + name + " first";
        return run;
    }
    run.status = std::stoi(readText(run.dir / "status"));
    run.log = readText(run.dir / "stderr.txt");
    return run;
}

}  // namespace q14test
