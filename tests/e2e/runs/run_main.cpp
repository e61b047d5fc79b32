// q14_e2e_run OUT [--from RUN] [--pref-string KEY VALUE]... -- APP-ARGS...
// The set-up test of a whole-app run: runs build/bin/quillo14 once with APP-ARGS and
// --data-dir OUT/data, its standard error in OUT/stderr.txt and its exit status in OUT/status,
// for the tests that check that run. --from starts from a copy of an earlier run's data folder;
// --pref-string stores a value in its preferences first. Exits 0 when the app did.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/AppProcess.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: q14_e2e_run OUT [--from RUN] [--pref-string K V]... -- ARGS\n");
        return 2;
    }
    const fs::path out = argv[1];
    fs::path from;
    std::vector<std::pair<std::string, std::string>> prefs;
    std::vector<std::string> args;
    int i = 2;
    for (; i < argc && std::string(argv[i]) != "--"; ++i) {
        const std::string a = argv[i];
        if (a == "--from" && i + 1 < argc) {
            from = argv[++i];
        } else if (a == "--pref-string" && i + 2 < argc) {
            prefs.emplace_back(argv[i + 1], argv[i + 2]);
            i += 2;
        } else {
            std::fprintf(stderr, "q14_e2e_run: unknown argument %s\n", a.c_str());
            return 2;
        }
    }
    for (++i; i < argc; ++i) args.emplace_back(argv[i]);

    fs::remove_all(out);
    fs::create_directories(out);
    const fs::path data = out / "data";
    if (!from.empty()) fs::copy(from / "data", data, fs::copy_options::recursive);
    if (!prefs.empty()) {
        fs::create_directories(data);
        nlohmann::json stored{{"values", nlohmann::json::object()}, {"version", 1}};
        if (fs::exists(data / "prefs.json"))
            stored = nlohmann::json::parse(std::ifstream(data / "prefs.json"));
        for (auto& [key, value] : prefs) stored["values"][key] = {{"string", value}};
        std::ofstream(data / "prefs.json") << stored.dump();
    }
    args.insert(args.end(), {"--data-dir", data.string()});
    const int status = e2e::runApp(args, out, out / "stderr.txt");
    std::ofstream(out / "status") << status << "\n";
    if (status != 0) {
        std::fprintf(stderr, "quillo14 exited with %d; its log: %s\n", status,
                     (out / "stderr.txt").c_str());
        std::ifstream log(out / "stderr.txt");
        std::string line;
        std::vector<std::string> tail;
        while (std::getline(log, line)) {
            tail.push_back(line);
            if (tail.size() > 40) tail.erase(tail.begin());
        }
        for (auto& l : tail) std::fprintf(stderr, "%s\n", l.c_str());
    }
    return status == 0 ? 0 : 1;
}
