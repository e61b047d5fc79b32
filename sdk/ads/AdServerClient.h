#pragma once
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "sdk/ads/AdCreative.h"
#include "sdk/ads/AdRequest.h"
#include "sdk/ads/AdSize.h"

namespace sdk::ads {

// The answer to one ad load: a creative, or the failure message the SDK reports.
struct AdLoadResult {
    std::optional<AdCreative> creative;
    std::string error;
};

// Fetches creatives from the ad server: GET {server}/ad?app=…&unit=…&format=…&w=…&h=… plus the
// request's query (test devices, audience flags). 200 with a creative fills; 204 is no fill;
// anything else, or no answer within the time-out, fails. The network's sample units fill
// with the built-in test creative without asking any server. Blocking: run it on an SDK thread.
class AdServerClient {
public:
    static constexpr uint64_t kTimeoutMs = 10'000;

    static AdLoadResult Fetch(const std::string& server, const std::string& appId,
                              const std::string& unitId, AdFormat format, const AdSize& size,
                              const AdRequest& request, const std::atomic<bool>& cancel,
                              uint64_t timeoutMs = kTimeoutMs);
    // The address Fetch asks (for logs and tests).
    static std::string Url(const std::string& server, const std::string& appId,
                           const std::string& unitId, AdFormat format, const AdSize& size,
                           const AdRequest& request);
};

}  // namespace sdk::ads
