#pragma once
#include <filesystem>
#include <string>

namespace q14test {

// The whole file as bytes; empty when it cannot be read.
std::string readText(const std::filesystem::path& file);

}  // namespace q14test
