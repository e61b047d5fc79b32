#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool toStderr = true;
    std::deque<std::string> recent;
};
LogState& state() {
    static LogState s;
    return s;
}
std::atomic<bool> g_enabled{true};
constexpr size_t kRecentMax = 2000;
const char* levelName(LogLevel l) {
    switch (l) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
// Lines carry text from outside (addresses, answers, file names): control characters are
// written as escapes, so none can break a line, fake one or drive the terminal.
std::string escapeControls(const std::string& line) {
    auto isControl = [&](size_t i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c < 0x20 || c == 0x7f) return 1;
        // U+0080..U+009F in UTF-8.
        if (c == 0xc2 && i + 1 < line.size() && static_cast<unsigned char>(line[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(line[i + 1]) <= 0x9f)
            return 2;
        return 0;
    };
    size_t i = 0;
    while (i < line.size() && isControl(i) == 0) ++i;
    if (i == line.size()) return line;
    std::string out = line.substr(0, i);
    for (; i < line.size(); ++i) {
        const int n = isControl(i);
        const auto c = static_cast<unsigned char>(line[i]);
        if (n == 0) {
            out += line[i];
        } else if (n == 2) {
            out += fmt::format("\\u{:04x}", static_cast<unsigned char>(line[++i]));
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out += fmt::format("\\x{:02x}", c);
        }
    }
    return out;
}
}  // namespace

void Log::setEnabled(bool on) {
    g_enabled.store(on);
}
bool Log::enabled() {
    return g_enabled.load();
}

void Log::write(LogLevel level, const std::string& raw) {
    if (!enabled()) return;
    writeEscaped(level, escapeControls(raw));
}

void Log::infoLines(const std::vector<std::string>& lines) {
    if (!enabled()) return;
    std::string message;
    for (const auto& l : lines) message += escapeControls(l) + '\n';
    writeEscaped(LogLevel::Info, message);
}

void Log::writeEscaped(LogLevel level, const std::string& line) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::string full = fmt::format("[{}] {}", levelName(level), line);
    s.recent.push_back(full);
    if (s.recent.size() > kRecentMax) s.recent.pop_front();
    if (s.toStderr) std::fprintf(stderr, "%s\n", full.c_str());
    for (auto& [id, sink] : s.sinks) sink(level, line);
}

int Log::addSink(Sink sink) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks[id] = std::move(sink);
    return id;
}
void Log::removeSink(int id) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}
void Log::setStderr(bool on) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.toStderr = on;
}
std::vector<std::string> Log::recent() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return {s.recent.begin(), s.recent.end()};
}
void Log::clearRecent() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.recent.clear();
}

struct LogCapture::State {
    std::mutex mutex;
    std::vector<std::string> lines;
};

// The previous switch value is read here, before the body turns the log on, so the destructor can
// put it back. Overlapping captures should therefore end in reverse order of creation.
LogCapture::LogCapture() : state_(std::make_shared<State>()), wasEnabled_(Log::enabled()) {
    auto st = state_;
    // The sink shares ownership of the state through st and does not refer to this object.
    sink_ = Log::addSink([st](LogLevel, const std::string& line) {
        std::lock_guard lock(st->mutex);
        st->lines.push_back(line);
    });
    Log::setEnabled(true);
}
LogCapture::~LogCapture() {
    Log::removeSink(sink_);
    Log::setEnabled(wasEnabled_);
}
std::vector<std::string> LogCapture::lines() const {
    std::lock_guard lock(state_->mutex);
    return state_->lines;
}
bool LogCapture::contains(const std::string& fragment) const {
    // lines() returns a copy, so the search runs without holding the lock.
    for (auto& l : lines())
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}
void LogCapture::clear() {
    std::lock_guard lock(state_->mutex);
    state_->lines.clear();
}

}  // namespace engine
