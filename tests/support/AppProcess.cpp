#include "tests/support/AppProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/Files.h"

extern char** environ;

namespace e2e {

pid_t spawnApp(const std::vector<std::string>& args, const std::filesystem::path& outFile,
               const std::filesystem::path& errFile, const std::filesystem::path& dir) {
    std::vector<std::string> argv{std::string(Q14_BIN_DIR) + "/quillo14"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    if (!outFile.empty())
        posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    if (!errFile.empty())
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, raw[0], &actions, nullptr, raw.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

int waitExit(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int runApp(const std::vector<std::string>& args, const std::filesystem::path& dir,
           const std::filesystem::path& errFile) {
    pid_t pid = spawnApp(args, {}, errFile, dir);
    return pid < 0 ? -1 : waitExit(pid);
}

int runCaptured(const std::vector<std::string>& args, const std::filesystem::path& dir,
                std::string* out, std::string* err) {
    auto outFile = dir / "stdout.txt", errFile = dir / "stderr.txt";
    pid_t pid = spawnApp(args, outFile, errFile);
    if (pid < 0) return -1;
    int rc = waitExit(pid);
    if (out) *out = q14test::readText(outFile);
    if (err) *err = q14test::readText(errFile);
    return rc;
}

}  // namespace e2e
