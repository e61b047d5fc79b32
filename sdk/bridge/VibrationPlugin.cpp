/*
 * Registers a Java class whose vibrate method checks its one argument, logs the request and
 * appends it to a history held for the whole process. Calls through differently named classes land
 * in that one history, which requests() copies and clearRequests() empties under the same mutex.
 */
#include "sdk/bridge/VibrationPlugin.h"

#include <mutex>

#include "engine/core/Log.h"
#include "sdk/bridge/JavaClassBuilder.h"

namespace sdk::bridge {
namespace {

// Requests can come from any thread that holds a bridge reference; keep a bounded history.
constexpr size_t kMaxKept = 1000;
std::mutex gMutex;
std::vector<VibrationPlugin::Request> gRequests;

}  // namespace

void VibrationPlugin::define(const std::string& className) {
    JavaClassBuilder<>(className)
        .staticMethod("vibrate",
                      [className](const JavaArgs& a) {
                          a.expect(1);
                          int ms = a.get<int32_t>(0);
                          if (ms < 0)
                              throw JavaException("java.lang.IllegalArgumentException",
                                                  "negative vibration length");
                          engine::Log::info("{}.vibrate({})", className, ms);
                          std::lock_guard lock(gMutex);
                          // At 1000 kept entries the oldest is dropped before the new one goes in,
                          // so the size stays within the bound and the order stays oldest first.
                          if (gRequests.size() >= kMaxKept) gRequests.erase(gRequests.begin());
                          gRequests.push_back({ms, std::chrono::system_clock::now()});
                          return JavaValue();
                      })
        .define();
}

std::vector<VibrationPlugin::Request> VibrationPlugin::requests() {
    std::lock_guard lock(gMutex);
    return gRequests;
}

void VibrationPlugin::clearRequests() {
    std::lock_guard lock(gMutex);
    gRequests.clear();
}

}  // namespace sdk::bridge
