#include "engine/storage/PrefsFormat.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/json/JsonError.h"
#include "engine/json/JsonObjectReader.h"
#include "engine/json/JsonReader.h"

namespace engine {
namespace {

using nlohmann::json;

// These tags are part of the saved files: after changing one, decode would reject files written
// before.
constexpr const char* kInt = "int";
constexpr const char* kFloat = "float";
constexpr const char* kString = "string";

// The shortest decimal that reads back as the same float, when it does so through a double
// (it nearly always does); otherwise the float's exact value as a double.
json floatJson(float f) {
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    if (ec == std::errc()) {
        // For 0.1f the text is "0.1", and the double 0.1 narrows back to the same float, so the
        // file shows 0.1 rather than 0.10000000149011612.
        double d = 0;
        auto parsed = std::from_chars(buf, end, d);
        // -0.0 and 0.0 compare equal, so the sign needs a check of its own.
        if (parsed.ec == std::errc() && static_cast<float>(d) == f &&
            std::signbit(d) == std::signbit(f))
            return d;
    }
    return static_cast<double>(f);
}

std::optional<float> floatFrom(const json& v) {
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (s == "Infinity") return std::numeric_limits<float>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
        return std::nullopt;
    }
    if (!v.is_number()) return std::nullopt;
    // Whole numbers are accepted too, so {"float": 1} reads as 1.0. A result that is not finite is
    // refused: infinity gets in only under its string name.
    float f = static_cast<float>(v.get<double>());
    if (!std::isfinite(f)) return std::nullopt;
    return f;
}

std::optional<int> intFrom(const json& v) {
    // Must be tested first, because is_number_integer is true for unsigned values as well. Read as
    // int64, 18446744073709551615 would turn into -1 and pass the range check.
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(u);
    }
    if (v.is_number_integer()) {
        auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(i);
    }
    return std::nullopt;
}

// Lets decode record a reason and reject in one return statement; `why` may be null.
std::optional<PrefMap> fail(std::string* why, std::string reason) {
    if (why) *why = std::move(reason);
    return std::nullopt;
}

}  // namespace

std::string PrefsFormat::encode(const PrefMap& values) {
    // json objects keep their keys sorted, so equal maps give equal text.
    json entries = json::object();
    for (const auto& [key, value] : values) {
        json entry = json::object();
        if (auto* i = std::get_if<int>(&value))
            entry[kInt] = *i;
        else if (auto* f = std::get_if<float>(&value))
            entry[kFloat] = floatJson(*f);
        else
            entry[kString] = std::get<std::string>(value);
        entries[key] = std::move(entry);
    }
    json doc = {{"version", kVersion}, {"values", std::move(entries)}};
    // Replacing is only a guard: the store never hands over ill-formed UTF-8.
    return doc.dump(1, '\t', false, json::error_handler_t::replace) + "\n";
}

std::optional<PrefMap> PrefsFormat::decode(std::string_view text, std::string* why) {
    // A store nests three levels; anything far deeper is damage, refused before it is parsed.
    std::string error;
    std::optional<json> doc = JsonReader::tryParse(text, &error);
    if (!doc) return fail(why, error);
    using Reader = JsonObjectReader;
    try {
        // Exactly the two members a store has, and in every entry exactly one typed value.
        Reader store(*doc, "", Reader::UnknownKeys::Refuse);
        if (!store.has("version") || !store.has("values"))
            return fail(why, "not a preferences document");
        int64_t version = 0;
        store.integer("version", version, kVersion, kVersion);
        PrefMap out;
        store.object("values", [&](Reader& values) {
            values.each([&](const std::string& key, const json& entry) {
                Reader typed(entry, values.pathOf(key), Reader::UnknownKeys::Refuse);
                if (entry.size() != 1)
                    throw JsonError(values.where(key) + " must be one typed value");
                const std::string& type = entry.begin().key();
                const json& v = entry.begin().value();
                std::optional<PrefValue> value;
                if (type == kInt) {
                    if (auto i = intFrom(v)) value = *i;
                } else if (type == kFloat) {
                    if (auto f = floatFrom(v)) value = *f;
                } else if (type == kString) {
                    if (const std::string* s = typed.textIf(kString)) value = *s;
                } else {
                    throw JsonError(values.where(key) + " has an unknown type \"" + type + "\"");
                }
                if (!value) throw JsonError(values.where(key) + " has a bad " + type + " value");
                out.emplace(key, std::move(*value));
            });
        });
        store.finish();
        return out;
    } catch (const JsonError& e) {
        return fail(why, e.what());
    }
}

}  // namespace engine
