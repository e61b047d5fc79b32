// The browser's transport for the config document: the page's fetch, run synchronously on the
// client's worker thread (a web worker may wait for its own request).
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <vector>

#include "sdk/remote_config/HttpGet.h"

namespace sdk::remote_config {
namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::optional<int64_t> retryAfter(emscripten_fetch_t* fetch) {
    const size_t length = emscripten_fetch_get_response_headers_length(fetch);
    if (length == 0 || length > (64u << 10)) return std::nullopt;
    std::vector<char> raw(length + 1);
    emscripten_fetch_get_response_headers(fetch, raw.data(), raw.size());
    std::string all(raw.data());
    static constexpr std::string_view kName = "retry-after:";
    size_t at = 0;
    while (at < all.size()) {
        size_t end = all.find('\n', at);
        if (end == std::string::npos) end = all.size();
        std::string line = all.substr(at, end - at);
        at = end + 1;
        if (line.size() <= kName.size() || lower(line.substr(0, kName.size())) != kName) continue;
        size_t b = line.find_first_not_of(" \t", kName.size());
        size_t e = line.find_last_not_of(" \t\r\n");
        int64_t secs = 0;
        if (b == std::string::npos || e == std::string::npos || e < b) return std::nullopt;
        auto [stop, ec] = std::from_chars(line.data() + b, line.data() + e + 1, secs);
        if (ec == std::errc() && stop == line.data() + e + 1 && secs >= 0) return secs;
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

HttpResult httpGet(const std::string& url, uint64_t timeoutMs, const std::atomic<bool>& cancel,
                   size_t maxBody) {
    HttpResult r;
    const std::string scheme = lower(url.substr(0, url.find(':')));
    if (scheme != "http" && scheme != "https") {
        r.error = "only http and https addresses are fetched";
        return r;
    }
    if (cancel.load()) {
        r.aborted = true;
        r.error = "cancelled";
        return r;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS;
    attr.timeoutMSecs = static_cast<unsigned long>(std::min<uint64_t>(timeoutMs, 10u * 60 * 1000));
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
    if (!fetch) {
        r.error = "the request could not be made";
        return r;
    }
    // The browser reports any answer with a status; none means the transport failed.
    if (fetch->status == 0) {
        r.error = fetch->statusText[0] ? fetch->statusText : "no answer";
    } else if (fetch->numBytes > maxBody) {
        r.error = "the document is larger than " + std::to_string(maxBody) + " bytes";
    } else {
        r.transportOk = true;
        r.status = fetch->status;
        r.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
        r.retryAfterSeconds = retryAfter(fetch);
    }
    emscripten_fetch_close(fetch);
    if (cancel.load() && !r.transportOk) r.aborted = true;
    return r;
}

}  // namespace sdk::remote_config
