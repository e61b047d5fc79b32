#pragma once
#include <filesystem>
#include <string>

namespace q14test {

// The whole file as bytes; empty when it cannot be read.
std::string readText(const std::filesystem::path& file);
// How many times `what` stands in `text` (overlapping ones too).
int occurrences(const std::string& text, const std::string& what);

}  // namespace q14test
