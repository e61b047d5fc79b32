#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// Malformed JSON text, or a document whose shape does not fit the record being filled.
// what() names the member path ("links[2]") where that helps.
class JsonError : public std::runtime_error {
public:
    explicit JsonError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
