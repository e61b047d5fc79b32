#pragma once
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

// Starting build/bin/quillo14 from a test, no shell in between.
namespace e2e {

// Starts the app with `args`, its standard output and error going to the given files (none:
// inherited) and `dir` (if given) as its working folder. Returns its process id, or -1.
pid_t spawnApp(const std::vector<std::string>& args, const std::filesystem::path& outFile,
               const std::filesystem::path& errFile, const std::filesystem::path& dir = {});

// The exit status of `pid`, or -1 when it did not exit normally (a signal killed it).
int waitExit(pid_t pid);

// Runs the app to its end; `dir` (if given) is its working folder and `errFile` (if given)
// receives its standard error. Returns its exit status, or -1 when it could not start or did
// not exit normally.
int runApp(const std::vector<std::string>& args, const std::filesystem::path& dir = {},
           const std::filesystem::path& errFile = {});

// Runs the app to its end with its output in `dir`/stdout.txt and stderr.txt; `out` and `err`
// receive what it wrote.
int runCaptured(const std::vector<std::string>& args, const std::filesystem::path& dir,
                std::string* out = nullptr, std::string* err = nullptr);

}  // namespace e2e
