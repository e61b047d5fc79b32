#pragma once
#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine's log. One switch turns every line of every level off; while off, nothing reaches
// any sink. Control characters in a line (which may carry text from outside) are written as
// escapes such as \n or \x1b, so every line is one line. Safe to call from any thread.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void setEnabled(bool on);
    static bool enabled();
    static void write(LogLevel level, const std::string& line);
    // One message of several lines, each ending in a line break: every line is escaped on its
    // own, so only the breaks between them are kept.
    static void infoLines(const std::vector<std::string>& lines);

    // Sinks get every line written while the log is enabled. Returns an id for removeSink.
    static int addSink(Sink sink);
    static void removeSink(int id);
    // Echo to standard error (on by default).
    static void setStderr(bool on);
    // The last lines written (kept for the scenario command dump-log).
    static std::vector<std::string> recent();
    static void clearRecent();

    template <class... A>
    static void info(fmt::format_string<A...> f, A&&... a) {
        if (enabled()) write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void warn(fmt::format_string<A...> f, A&&... a) {
        if (enabled()) write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void error(fmt::format_string<A...> f, A&&... a) {
        if (enabled()) write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
    }

private:
    static void writeEscaped(LogLevel level, const std::string& line);
};

// Captures log lines for the lifetime of the object (tests). Enables the log while alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::vector<std::string> lines() const;
    bool contains(const std::string& fragment) const;
    void clear();

private:
    struct State;
    std::shared_ptr<State> state_;
    int sink_ = -1;
    bool wasEnabled_ = false;
};

}  // namespace engine
