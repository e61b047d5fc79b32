/*
 * Performs one blocking GET on a fresh curl handle and turns the outcome into an HttpResult. A
 * Transfer on the stack is shared with three curl callbacks, which gather the body, pick out the
 * retry delay and poll the cancel flag. An HTTP status such as 404 still counts as a completed
 * transfer; judging it is left to the caller.
 */
#include "sdk/remote_config/HttpGet.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <mutex>

namespace sdk::remote_config {
namespace {

struct Transfer {
    std::string body;
    size_t maxBody = 0;
    bool tooLarge = false;
    std::optional<int64_t> retryAfter;
    const std::atomic<bool>* cancel = nullptr;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // Tested before the append: with a cap of 10 and 8 bytes held, a chunk of 3 is refused whole.
    if (t->body.size() + n > t->maxBody) {
        t->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    t->body.append(data, n);
    return n;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    std::string line(data, n);
    static constexpr std::string_view kName = "retry-after:";
    if (line.size() > kName.size()) {
        std::string head = line.substr(0, kName.size());
        std::transform(head.begin(), head.end(), head.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (head == kName) {
            // For "Retry-After: 120\r\n" b lands on the 1 and e on the 0, giving 120. A date or
            // "12x" does not parse to the end and leaves retryAfter as it was.
            size_t b = line.find_first_not_of(" \t", kName.size());
            size_t e = line.find_last_not_of(" \t\r\n");
            int64_t secs = 0;
            if (b != std::string::npos && e != std::string::npos && e >= b) {
                auto [end, ec] = std::from_chars(line.data() + b, line.data() + e + 1, secs);
                if (ec == std::errc() && end == line.data() + e + 1 && secs >= 0)
                    t->retryAfter = secs;
            }
        }
    }
    // A smaller count would make curl fail the transfer, so a header that cannot be used is passed
    // over.
    return n;
}

// A nonzero answer ends the transfer with CURLE_ABORTED_BY_CALLBACK, which httpGet reports as
// aborted.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->cancel->load() ? 1 : 0;
}

}  // namespace

HttpResult httpGet(const std::string& url, uint64_t timeoutMs, const std::atomic<bool>& cancel,
                   size_t maxBody) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    HttpResult r;
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "cannot start a transfer";
        return r;
    }
    Transfer t;
    t.maxBody = maxBody;
    t.cancel = &cancel;
    // Held to one day, 86,400,000 ms, which fits even a 32-bit long.
    long ms = static_cast<long>(std::min<uint64_t>(timeoutMs, 24ull * 3600 * 1000));
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // The address comes from a configuration file: never let it read local files or speak
    // anything but the web.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    // Keeps curl from using signals for time-outs, which do not mix with a multi-threaded process.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, ms);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, ms);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    // curl calls the progress function only when this is 0; without it cancel would go unseen.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "quillo14-remote-config/1");

    CURLcode rc = curl_easy_perform(curl);
    if (rc == CURLE_OK) {
        r.transportOk = true;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
        r.body = std::move(t.body);
        r.retryAfterSeconds = t.retryAfter;
    } else if (t.tooLarge) {
        r.error = "the document is larger than " + std::to_string(maxBody) + " bytes";
    } else {
        r.aborted = rc == CURLE_ABORTED_BY_CALLBACK;
        r.error = curl_easy_strerror(rc);
    }
    curl_easy_cleanup(curl);
    return r;
}

}  // namespace sdk::remote_config
