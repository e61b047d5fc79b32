#include "engine/json/JsonObjectReader.h"

#include <cmath>

namespace engine {

using nlohmann::json;

JsonObjectReader::JsonObjectReader(const json& value, std::string path, UnknownKeys unknown)
    : object_(value), path_(std::move(path)), unknown_(unknown) {
    if (!object_.is_object()) throw JsonError(where() + " must be an object");
}

const json* JsonObjectReader::peek(std::string_view key) const {
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

bool JsonObjectReader::has(std::string_view key) const {
    return peek(key) != nullptr;
}

const json* JsonObjectReader::member(std::string_view key) {
    seen_.emplace(key);
    return peek(key);
}

void JsonObjectReader::refuse(std::string_view key, const std::string& what) const {
    throw JsonError(where(key) + " must be " + what);
}

void JsonObjectReader::text(std::string_view key, std::string& out, size_t maxBytes) {
    const json* v = member(key);
    if (!v) return;
    if (!v->is_string()) refuse(key, "a string");
    const auto& s = v->get_ref<const std::string&>();
    if (s.size() > maxBytes) refuse(key, "at most " + std::to_string(maxBytes) + " bytes");
    out = s;
}

void JsonObjectReader::flag(std::string_view key, bool& out) {
    const json* v = member(key);
    if (!v) return;
    if (!v->is_boolean()) refuse(key, "true or false");
    out = v->get<bool>();
}

void JsonObjectReader::integer(std::string_view key, int64_t& out, int64_t min, int64_t max) {
    const json* v = member(key);
    if (!v) return;
    const auto n = wholeNumber(*v);
    if (!n || *n < min || *n > max)
        refuse(key, "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    out = *n;
}

void JsonObjectReader::count(std::string_view key, uint64_t& out, uint64_t min, uint64_t max) {
    const json* v = member(key);
    if (!v) return;
    if (!v->is_number_unsigned() || v->get<uint64_t>() < min)
        refuse(key, min == 0   ? "a whole number"
                    : min == 1 ? "a positive integer"
                               : "a whole number of at least " + std::to_string(min));
    if (v->get<uint64_t>() > max) refuse(key, "at most " + std::to_string(max));
    out = v->get<uint64_t>();
}

void JsonObjectReader::number(std::string_view key, double& out, double min, double max) {
    const json* v = member(key);
    if (!v) return;
    const double d = v->is_number() ? v->get<double>() : NAN;
    if (!std::isfinite(d) || d < min || d > max)
        refuse(key, "a number from " + std::to_string(min) + " to " + std::to_string(max));
    out = d;
}

void JsonObjectReader::texts(std::string_view key, std::vector<std::string>& out, size_t maxItems) {
    const json* v = member(key);
    if (!v) return;
    if (!v->is_array() || v->size() > maxItems) refuse(key, "a list of strings");
    std::vector<std::string> items;
    for (const auto& e : *v) {
        if (!e.is_string()) refuse(key, "a list of strings");
        items.push_back(e.get<std::string>());
    }
    out = std::move(items);
}

const std::string* JsonObjectReader::textIf(std::string_view key) const {
    const json* v = peek(key);
    return v && v->is_string() ? &v->get_ref<const std::string&>() : nullptr;
}

std::optional<int64_t> JsonObjectReader::integerIf(std::string_view key) const {
    const json* v = peek(key);
    return v ? wholeNumber(*v) : std::nullopt;
}

std::optional<int64_t> JsonObjectReader::wholeNumber(const json& v) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return static_cast<int64_t>(u);
    }
    if (v.is_number_integer()) return v.get<int64_t>();
    return std::nullopt;
}

void JsonObjectReader::finish() const {
    if (unknown_ == UnknownKeys::Ignore) return;
    for (const auto& [k, v] : object_.items())
        if (!seen_.count(k)) throw JsonError("unknown key " + where(k));
}

std::string JsonObjectReader::pathOf(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

std::string JsonObjectReader::where(std::string_view key) const {
    if (key.empty()) return path_.empty() ? "the document" : "\"" + path_ + "\"";
    return "\"" + pathOf(key) + "\"";
}

}  // namespace engine
