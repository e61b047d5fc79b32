#include "tests/support/Files.h"

#include <fstream>
#include <iterator>

namespace q14test {

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace q14test
