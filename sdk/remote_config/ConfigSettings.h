#pragma once
#include <cstdint>

namespace sdk::remote_config {

// How the client fetches. The minimum fetch interval is also the default cache expiry: a fetch
// within it after a successful one is answered from the cache.
struct ConfigSettings {
    static constexpr uint64_t kDefaultFetchTimeoutMs = 60'000;
    static constexpr uint64_t kDefaultMinimumFetchIntervalMs = 12ull * 60 * 60 * 1000;

    uint64_t fetchTimeoutInMilliseconds = kDefaultFetchTimeoutMs;
    uint64_t minimumFetchIntervalInMilliseconds = kDefaultMinimumFetchIntervalMs;
    // Lifts the client's own limit on fetches per hour (a server's 429 still throttles).
    bool isDeveloperMode = false;

    bool operator==(const ConfigSettings&) const = default;
};

}  // namespace sdk::remote_config
