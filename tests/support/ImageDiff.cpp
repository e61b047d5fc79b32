#include "tests/support/ImageDiff.h"

#include <cstdlib>

namespace q14test {

double difference(const engine::Image& a, const engine::Image& b) {
    if (a.width() != b.width() || a.height() != b.height()) return 255;
    double sum = 0;
    for (int y = 0; y < a.height(); y += 4)
        for (int x = 0; x < a.width(); x += 4) {
            auto p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
    return sum / (3.0 * ((a.height() + 3) / 4) * ((a.width() + 3) / 4));
}

}  // namespace q14test
