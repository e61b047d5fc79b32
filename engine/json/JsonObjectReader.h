#pragma once
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonError.h"

namespace engine {

// Reads one object of a document from outside member by member. Each read names the member's
// type, its default (the value `out` already holds, kept while the member is absent) and, for
// numbers and texts, its range; a member of another type or out of range throws JsonError
// naming its path ("\"remoteConfig.fetchTimeoutMs\" must be at most 600000"). A key nobody
// reads is ignored, or refused by finish() when the reader was made with UnknownKeys::Refuse
// (nested readers inherit the rule). Parse the text with JsonReader::parse (depth bound, no
// NUL) first.
//
// Stores that anything may have written read leniently instead: the *If forms hand back the
// member only when it has the type asked for, and never throw.
class JsonObjectReader {
public:
    enum class UnknownKeys { Ignore, Refuse };

    // Throws JsonError when `value` is not an object. `path` is the object's place in its
    // document ("" for the top level).
    JsonObjectReader(const nlohmann::json& value, std::string path = {},
                     UnknownKeys unknown = UnknownKeys::Ignore);
    // The reader keeps a reference: the document must outlive it.
    JsonObjectReader(const nlohmann::json&& value, std::string path = {},
                     UnknownKeys unknown = UnknownKeys::Ignore) = delete;

    bool has(std::string_view key) const;
    // The member as it stands (marked as read), or nullptr when absent.
    const nlohmann::json* member(std::string_view key);

    // ---- strict reads: absent keeps `out`; anything unusable throws JsonError
    void text(std::string_view key, std::string& out,
              size_t maxBytes = std::numeric_limits<size_t>::max());
    void flag(std::string_view key, bool& out);
    // A whole number from `min` to `max` (a number with a fraction is not one).
    void integer(std::string_view key, int64_t& out, int64_t min, int64_t max);
    void count(std::string_view key, uint64_t& out, uint64_t min, uint64_t max);
    // Any finite number from `min` to `max`.
    void number(std::string_view key, double& out, double min, double max);
    void texts(std::string_view key, std::vector<std::string>& out,
               size_t maxItems = std::numeric_limits<size_t>::max());
    // Reads a nested object with its own reader (same rule for unknown keys), then finishes it.
    template <class F>
    void object(std::string_view key, F&& read) {
        if (const nlohmann::json* v = member(key)) {
            JsonObjectReader nested(*v, pathOf(key), unknown_);
            read(nested);
            nested.finish();
        }
    }

    // Every member in turn, each marked as read: `read(key, value)`.
    template <class F>
    void each(F&& read) {
        for (const auto& [key, value] : object_.items()) {
            seen_.insert(key);
            read(key, value);
        }
    }

    // ---- lenient reads: the member only when it has the type (and range) asked for
    const nlohmann::json* peek(std::string_view key) const;  // any type, not marked as read
    const std::string* textIf(std::string_view key) const;
    std::optional<int64_t> integerIf(std::string_view key) const;

    // With UnknownKeys::Refuse: throws JsonError for the first key nothing read.
    void finish() const;

    // The quoted path of a member ("\"ads.applicationId\""), or of the object itself.
    std::string where(std::string_view key = {}) const;
    std::string pathOf(std::string_view key) const;

    // A whole number that fits in int64_t (as stored: any integer JSON value in range).
    static std::optional<int64_t> wholeNumber(const nlohmann::json& v);

private:
    [[noreturn]] void refuse(std::string_view key, const std::string& what) const;

    const nlohmann::json& object_;
    std::string path_;
    UnknownKeys unknown_;
    std::set<std::string, std::less<>> seen_;
};

}  // namespace engine
