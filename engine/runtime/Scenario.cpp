#include "engine/runtime/Scenario.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace engine {
namespace {

using Kind = ScenarioCommand::Kind;

// Splits on any whitespace, which also drops the carriage return of Windows line ends. There is no
// quoting, so an object path or file name in a scenario cannot contain a blank.
std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// Accepts a word only when all of it is one finite number: "1.5" gives 1.5, while "1.5s", "inf"
// and "nan" give nothing.
std::optional<double> number(const std::string& s) {
    if (s.empty()) return std::nullopt;
    // strtod sets errno on a range error but does not clear it on success, so a value left from an
    // earlier call would look like a failure.
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (errno != 0 || end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The argument limits leave out the command word itself; usage is quoted in the error messages.
struct Syntax {
    Kind kind;
    int minArgs, maxArgs;
    const char* usage;
};

const std::map<std::string, Syntax>& syntax() {
    static const std::map<std::string, Syntax> s{
        {"wait", {Kind::Wait, 1, 1, "wait SECONDS"}},
        {"wait-for", {Kind::WaitFor, 2, 2, "wait-for PATH SECONDS"}},
        {"tap", {Kind::Tap, 2, 2, "tap X Y"}},
        {"drag", {Kind::Drag, 4, 5, "drag X1 Y1 X2 Y2 [SECONDS]"}},
        {"tap-object", {Kind::TapObject, 1, 1, "tap-object PATH"}},
        {"drag-object", {Kind::DragObject, 3, 4, "drag-object PATH X Y [SECONDS]"}},
        {"screen", {Kind::Screen, 1, 1, "screen FILE.png"}},
        {"dump-prefs", {Kind::DumpPrefs, 1, 1, "dump-prefs FILE.json"}},
        {"dump-scene", {Kind::DumpScene, 1, 1, "dump-scene FILE.json"}},
        {"dump-log", {Kind::DumpLog, 1, 1, "dump-log FILE"}},
        {"clock", {Kind::Clock, 1, 1, "clock +HOURS"}},
        {"pause", {Kind::Pause, 0, 0, "pause"}},
        {"resume", {Kind::Resume, 0, 0, "resume"}},
        {"quit", {Kind::Quit, 0, 0, "quit"}},
        {"back", {Kind::Back, 0, 0, "back"}},
    };
    return s;
}

}  // namespace

std::variant<Scenario, ScenarioError> Scenario::parse(const std::string& text) {
    Scenario sc;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        auto words = split(raw);
        if (words.empty()) continue;
        auto it = syntax().find(words[0]);
        if (it == syntax().end())
            return ScenarioError{lineNo, "unknown command '" + words[0] + "'"};
        const Syntax& syn = it->second;
        int nargs = static_cast<int>(words.size()) - 1;
        if (nargs < syn.minArgs || nargs > syn.maxArgs)
            return ScenarioError{lineNo, std::string("expected: ") + syn.usage};
        auto bad = [&](const std::string& what) {
            return ScenarioError{lineNo, "bad argument '" + what + "', expected: " + syn.usage};
        };
        ScenarioCommand c;
        c.kind = syn.kind;
        c.line = lineNo;
        // Every number has a range: a wait of 1e308 s would never end, a coordinate of 1e30
        // is no place on any screen.
        auto within = [&](size_t i, double& outv, double max) -> bool {
            auto v = number(words[i]);
            if (!v || *v < 0 || *v > max) return false;
            outv = *v;
            return true;
        };
        auto seconds = [&](size_t i, double& outv, double max) { return within(i, outv, max); };
        auto coordinate = [&](size_t i, double& outv) { return within(i, outv, kMaxCoordinate); };
        double a = 0, b = 0, d = 0, e = 0;
        switch (syn.kind) {
            case Kind::Wait:
                if (!seconds(1, c.seconds, kMaxWaitSeconds)) return bad(words[1]);
                break;
            case Kind::Tap:
                if (!coordinate(1, a)) return bad(words[1]);
                if (!coordinate(2, b)) return bad(words[2]);
                c.x1 = static_cast<float>(a);
                c.y1 = static_cast<float>(b);
                break;
            case Kind::Drag:
                for (size_t i = 1; i <= 4; ++i) {
                    double v = 0;
                    if (!coordinate(i, v)) return bad(words[i]);
                    (i == 1 ? a : i == 2 ? b : i == 3 ? d : e) = v;
                }
                c.x1 = static_cast<float>(a);
                c.y1 = static_cast<float>(b);
                c.x2 = static_cast<float>(d);
                c.y2 = static_cast<float>(e);
                c.seconds = kDefaultDragSeconds;
                if (nargs == 5 && !seconds(5, c.seconds, kMaxDragSeconds)) return bad(words[5]);
                break;
            case Kind::TapObject:
                c.text = words[1];
                break;
            case Kind::WaitFor:
                c.text = words[1];
                if (!seconds(2, c.seconds, kMaxWaitSeconds)) return bad(words[2]);
                break;
            case Kind::DragObject:
                c.text = words[1];
                if (!coordinate(2, a)) return bad(words[2]);
                if (!coordinate(3, b)) return bad(words[3]);
                c.x2 = static_cast<float>(a);
                c.y2 = static_cast<float>(b);
                c.seconds = kDefaultDragSeconds;
                if (nargs == 4 && !seconds(4, c.seconds, kMaxDragSeconds)) return bad(words[4]);
                break;
            case Kind::Screen:
            case Kind::DumpPrefs:
            case Kind::DumpScene:
            case Kind::DumpLog:
                c.text = words[1];
                break;
            case Kind::Clock: {
                const std::string& w = words[1];
                if (w.size() < 2 || (w[0] != '+' && w[0] != '-')) return bad(w);
                auto v = number(w.substr(1));
                if (!v || *v < 0 || *v > kMaxClockHours) return bad(w);
                c.seconds = w[0] == '+' ? *v : -*v;
                break;
            }
            case Kind::Pause:
            case Kind::Resume:
            case Kind::Quit:
            case Kind::Back:
                break;
        }
        sc.commands_.push_back(std::move(c));
    }
    return sc;
}

std::variant<Scenario, ScenarioError> Scenario::load(const std::string& path) {
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return ScenarioError{0, "scenario " + path + " is not a file"};
    // Only regular files have a meaningful size to test. Exactly 1048576 bytes is still accepted.
    if (std::filesystem::is_regular_file(status) &&
        std::filesystem::file_size(path, ec) > kMaxFileBytes)
        return ScenarioError{0, "scenario file " + path + " is larger than 1 MB"};
    std::ifstream f(path);
    if (!f) return ScenarioError{0, "cannot read scenario file " + path};
    std::stringstream ss;
    // An empty file leaves ss empty, which parses to a scenario without commands.
    ss << f.rdbuf();
    return parse(ss.str());
}

}  // namespace engine
