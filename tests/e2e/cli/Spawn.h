#pragma once
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace e2e {

// Starts build/bin/quillo14 with `args` (no shell), its standard output and error going to the
// given files. Returns its process id, or -1.
inline pid_t spawnApp(const std::vector<std::string>& args, const std::filesystem::path& outFile,
                      const std::filesystem::path& errFile) {
    std::vector<std::string> argv{std::string(Q14_BIN_DIR) + "/quillo14"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, raw[0], &actions, nullptr, raw.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// The exit status of `pid`, or -1 when it did not exit normally (a signal killed it).
inline int waitExit(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the app to its end; `out` and `err` receive what it wrote.
inline int runCaptured(const std::vector<std::string>& args, const std::filesystem::path& dir,
                       std::string* out = nullptr, std::string* err = nullptr) {
    auto outFile = dir / "stdout.txt", errFile = dir / "stderr.txt";
    pid_t pid = spawnApp(args, outFile, errFile);
    if (pid < 0) return -1;
    int rc = waitExit(pid);
    auto slurp = [](const std::filesystem::path& f) {
        std::ifstream in(f);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
    if (out) *out = slurp(outFile);
    if (err) *err = slurp(errFile);
    return rc;
}

}  // namespace e2e
