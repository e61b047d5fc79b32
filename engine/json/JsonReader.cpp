#include "engine/json/JsonReader.h"

#include <fmt/format.h>

#include "engine/core/JsonDepth.h"

namespace engine {

nlohmann::json JsonReader::parse(std::string_view text) {
    if (!JsonDepth::within(text, kMaxDepth))
        throw JsonError(fmt::format("JSON nested deeper than {} levels", kMaxDepth));
    // A raw NUL is never valid JSON (not even inside a string), and the parser would take it
    // for the end of the text and accept what precedes it.
    if (text.find('\0') != std::string_view::npos)
        throw JsonError("malformed JSON: NUL byte in the text");
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        throw JsonError(fmt::format("malformed JSON: {}", e.what()));
    }
}

std::optional<nlohmann::json> JsonReader::tryParse(std::string_view text, std::string* error) {
    try {
        return parse(text);
    } catch (const JsonError& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

void JsonReader::typeError(const std::string& path, const char* expected,
                           const nlohmann::json& got) {
    throw JsonError(fmt::format("{}: expected {}, got {}", path.empty() ? "value" : path, expected,
                                got.type_name()));
}

}  // namespace engine
