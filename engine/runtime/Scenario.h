#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// One line of a scenario file, parsed. Screen coordinates are pixels with the origin top-left,
// as a person reads a screenshot.
struct ScenarioCommand {
    enum class Kind {
        Wait,
        Tap,
        Drag,
        TapObject,
        DragObject,
        Screen,
        DumpPrefs,
        DumpScene,
        DumpLog,
        Clock,
        Pause,
        Resume,
        Quit,
        Back,
        WaitFor
    };
    Kind kind = Kind::Wait;
    int line = 0;
    double seconds = 0;  // wait, drag duration, clock hours, wait-for bound
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string text;  // object path or output file
};

struct ScenarioError {
    int line = 0;
    std::string message;
};

// A whole scenario: parsed up front so a bad line stops the run before anything happens.
class Scenario {
public:
    static std::variant<Scenario, ScenarioError> parse(const std::string& text);
    static std::variant<Scenario, ScenarioError> load(const std::string& path);

    const std::vector<ScenarioCommand>& commands() const { return commands_; }

    static constexpr double kDefaultDragSeconds = 0.3;
    // The ranges of the numbers in a line; outside them the line is refused.
    static constexpr double kMaxWaitSeconds = 3600;
    static constexpr double kMaxDragSeconds = 60;
    static constexpr double kMaxCoordinate = 16384;  // the largest screen side allowed
    static constexpr double kMaxClockHours = 100'000;
    static constexpr size_t kMaxFileBytes = 1 << 20;

private:
    std::vector<ScenarioCommand> commands_;
};

}  // namespace engine
