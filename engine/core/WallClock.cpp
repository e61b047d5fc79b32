#include "engine/core/WallClock.h"

#include <algorithm>
#include <cstdint>
#include <ctime>

namespace engine {

WallClock::WallClock() = default;
WallClock::WallClock(TimePoint start, const Clock* clock) : start_(start), clock_(clock) {}

WallClock::TimePoint WallClock::now() const {
    TimePoint base = std::chrono::system_clock::now();
    if (clock_) {
        // The reading is in seconds: a start of 10:00:00 and a reading of 90.5 give 10:01:30.5
        // before the offset.
        base = start_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                            std::chrono::duration<double>(clock_->now()));
    }
    return base + offset_;
}

namespace {
DateTime fromTm(const std::tm& tm, int ms) {
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms};
}
std::tm toTm(const DateTime& d) {
    std::tm tm{};
    tm.tm_year = d.year - 1900;
    tm.tm_mon = d.month - 1;
    tm.tm_mday = d.day;
    tm.tm_hour = d.hour;
    tm.tm_min = d.minute;
    tm.tm_sec = d.second;
    tm.tm_isdst = -1;
    return tm;
}
int millisOf(WallClock::TimePoint t) {
    auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count() % 1000;
    return static_cast<int>(ms < 0 ? ms + 1000 : ms);
}
std::time_t secondsOf(WallClock::TimePoint t) {
    return static_cast<std::time_t>(
        std::chrono::floor<std::chrono::seconds>(t.time_since_epoch()).count());
}
}  // namespace

DateTime WallClock::toLocal(TimePoint t) {
    std::time_t s = secondsOf(t);
    std::tm tm{};
    localtime_r(&s, &tm);
    return fromTm(tm, millisOf(t));
}

DateTime WallClock::toUtc(TimePoint t) {
    std::time_t s = secondsOf(t);
    std::tm tm{};
    gmtime_r(&s, &tm);
    return fromTm(tm, millisOf(t));
}

namespace {
// Dates come from stored and given text too (year 9999, say): a time point holds only about
// 292 years either side of 1970, so the seconds are clamped to what it can hold.
WallClock::TimePoint fromSeconds(std::time_t s, int millisecond) {
    using std::chrono::seconds;
    // One second below the maximum leaves room for the up to 999 ms added afterwards.
    constexpr auto kLimit =
        std::chrono::duration_cast<seconds>(std::chrono::system_clock::duration::max()).count() - 1;
    const auto clamped = std::clamp<int64_t>(static_cast<int64_t>(s), -kLimit, kLimit);
    return WallClock::TimePoint(seconds(clamped)) +
           std::chrono::milliseconds(std::clamp(millisecond, 0, 999));
}
}  // namespace

WallClock::TimePoint WallClock::fromLocal(const DateTime& d) {
    std::tm tm = toTm(d);
    return fromSeconds(mktime(&tm), d.millisecond);
}

WallClock::TimePoint WallClock::fromUtc(const DateTime& d) {
    std::tm tm = toTm(d);
    return fromSeconds(timegm(&tm), d.millisecond);
}

void WallClock::moveBy(std::chrono::milliseconds delta) {
    // Bounded, so that now() stays a time point the clock can hold.
    const auto limit = std::chrono::duration_cast<std::chrono::milliseconds>(kMaxOffset);
    // Room is the signed distance to the bound in the direction of travel. With a limit of 100 and
    // an offset of 80, a move of 50 has room 20 and ends at 100; a move of -50 has room -180 and
    // ends at 30. Comparing before adding keeps a huge delta from overflowing the sum.
    const auto room = delta.count() >= 0 ? limit - offset_ : -limit - offset_;
    offset_ =
        delta.count() >= 0 ? offset_ + std::min(delta, room) : offset_ + std::max(delta, room);
}

namespace {
struct Token {
    const char* text;
    int width;
    int DateTime::*field;
};
const Token kTokens[] = {
    {"yyyy", 4, &DateTime::year}, {"fff", 3, &DateTime::millisecond}, {"MM", 2, &DateTime::month},
    {"dd", 2, &DateTime::day},    {"HH", 2, &DateTime::hour},         {"mm", 2, &DateTime::minute},
    {"ss", 2, &DateTime::second},
};
const Token* tokenAt(const std::string& p, size_t i) {
    // Matching is case sensitive: MM is the month, mm the minute. No token is a prefix of another,
    // so table order does not matter. An incomplete token such as yyy matches nothing and counts
    // as literal text.
    for (auto& t : kTokens)
        if (p.compare(i, std::char_traits<char>::length(t.text), t.text) == 0) return &t;
    return nullptr;
}
}  // namespace

std::string WallClock::format(const DateTime& d, const std::string& pattern) {
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        if (auto* t = tokenAt(pattern, i)) {
            std::string v = std::to_string(d.*(t->field));
            // Pads but does not cut: month 7 becomes 07, while a five-digit year keeps all its
            // digits.
            if (static_cast<int>(v.size()) < t->width) v.insert(0, t->width - v.size(), '0');
            out += v;
            i += std::char_traits<char>::length(t->text);
        } else {
            out += pattern[i++];
        }
    }
    return out;
}

std::optional<DateTime> WallClock::parseExact(const std::string& text, const std::string& pattern) {
    // Fields the pattern leaves out keep their defaults, so 09:30 read with HH:mm is 09:30 on 1
    // January 1970.
    DateTime d;
    size_t j = 0;
    for (size_t i = 0; i < pattern.size();) {
        if (auto* t = tokenAt(pattern, i)) {
            // Fixed widths make separators optional: 20240305 with yyyyMMdd splits into 2024, 3
            // and 5.
            if (j + t->width > text.size()) return std::nullopt;
            int v = 0;
            for (int k = 0; k < t->width; ++k) {
                char c = text[j + k];
                if (c < '0' || c > '9') return std::nullopt;
                v = v * 10 + (c - '0');
            }
            d.*(t->field) = v;
            j += t->width;
            i += std::char_traits<char>::length(t->text);
        } else {
            if (j >= text.size() || text[j] != pattern[i]) return std::nullopt;
            ++i;
            ++j;
        }
    }
    // Left-over text after the pattern is a mismatch.
    if (j != text.size()) return std::nullopt;
    // February allows 29 here; the leap-year test below then rejects it for years such as 1900 but
    // keeps it for 2000.
    static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > kDays[d.month - 1]) return std::nullopt;
    bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
    if (d.month == 2 && d.day == 29 && !leap) return std::nullopt;
    if (d.hour > 23 || d.minute > 59 || d.second > 59) return std::nullopt;
    return d;
}

}  // namespace engine
