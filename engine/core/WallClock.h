#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Clock.h"

namespace engine {

// A broken-down date-time (local or UTC, as its producer says).
struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
    bool operator==(const DateTime&) const = default;
};

// The wall clock: real, or virtual (follows a monotonic clock from a start instant, and can be
// moved by whole hours so a test or a scenario can step into tomorrow).
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    WallClock();  // the system clock
    // Follows `clock` from `start` (the clock's zero) onwards.
    WallClock(TimePoint start, const Clock* clock);

    TimePoint now() const;
    // Moves the clock; the total move is held within kMaxOffset either way.
    void moveBy(std::chrono::milliseconds delta);
    static constexpr std::chrono::hours kMaxOffset{24 * 366 * 100};
    void setStart(TimePoint start) { start_ = start; }

    DateTime localNow() const { return toLocal(now()); }
    DateTime utcNow() const { return toUtc(now()); }

    static DateTime toLocal(TimePoint t);
    static DateTime toUtc(TimePoint t);
    // Both clamp dates beyond what a time point holds (about 1678 to 2261).
    static TimePoint fromLocal(const DateTime& d);
    static TimePoint fromUtc(const DateTime& d);

    // Formats with the tokens yyyy MM dd HH mm ss fff; other characters are copied.
    static std::string format(const DateTime& d, const std::string& pattern);
    // Parses exactly the given pattern (same tokens, all digits required); nothing else.
    static std::optional<DateTime> parseExact(const std::string& text, const std::string& pattern);

private:
    TimePoint start_{};
    const Clock* clock_ = nullptr;
    std::chrono::milliseconds offset_{0};
};

}  // namespace engine
