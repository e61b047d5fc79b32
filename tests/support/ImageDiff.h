#pragma once
#include "engine/image/Image.h"

namespace q14test {

// Mean absolute colour difference of two pictures of the same size, 0..255, sampled every
// fourth pixel in both directions; 255 when their sizes differ.
double difference(const engine::Image& a, const engine::Image& b);

}  // namespace q14test
