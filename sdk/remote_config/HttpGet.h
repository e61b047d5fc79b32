#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace sdk::remote_config {

// What one GET of the config document produced.
struct HttpResult {
    bool transportOk = false;  // false: no HTTP answer (refused, time-out, aborted, too large)
    bool aborted = false;      // stopped because `cancel` was raised
    long status = 0;
    std::string body;
    std::string error;                         // the transport's reason when !transportOk
    std::optional<int64_t> retryAfterSeconds;  // from a Retry-After header in seconds
};

// A blocking HTTP(S) GET with libcurl. Only http and https are spoken (also on redirects), the
// body is capped at `maxBody` bytes, and `cancel` stops the transfer within a fraction of a
// second. Meant for the client's worker thread.
HttpResult httpGet(const std::string& url, uint64_t timeoutMs, const std::atomic<bool>& cancel,
                   size_t maxBody = 1 << 20);

}  // namespace sdk::remote_config
