#pragma once
#include <chrono>
#include <functional>

namespace q14test {

// Waits for another thread's work: true once `done` holds, false if it still does not after
// `bound` of real time. The bound is generous (a sanitizer build on a busy two-core machine);
// a test asserts the result rather than sleeping for a fixed span.
bool waitUntil(const std::function<bool()>& done,
               std::chrono::milliseconds bound = std::chrono::seconds(60));

}  // namespace q14test
