/*
 * Runs a world's web requests on one worker thread through a curl multi handle. start() queues a
 * request under the mutex and wakes the worker; run() turns queued requests into Transfers, drives
 * them and passes each ended one to finish(), which posts the result to the main thread. The mutex
 * covers only the pending list and the stop flag, so curl work never holds it. If the multi handle
 * could not be made, there is no worker and start() fails the request itself.
 */
#include "engine/web/WebRequestSystem.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

void globalInit() {
    // curl's global set-up is per process, while there may be several worlds, so the first system
    // does it for all.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Body {
    std::string bytes;
    size_t limit = 0;  // 0: none
    bool tooLong = false;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    // Subtracting from the limit avoids overflow in a sum, and cannot wrap because the stored size
    // never passes the limit. With limit 10 and 8 bytes held, 2 more are taken and 3 stop the
    // transfer.
    if (body->limit > 0 && size * count > body->limit - body->bytes.size()) {
        body->tooLong = true;
        return 0;  // makes curl stop with a write error
    }
    // An exception must not travel through curl's C frames, so it is turned into a short count
    // here.
    try {
        body->bytes.append(data, size * count);
    } catch (const std::bad_alloc&) {
        return 0;  // makes curl stop with a write error
    }
    return size * count;
}

bool isFileUrl(const std::string& url) {
    if (url.size() < 7) return false;
    std::string scheme = url.substr(0, 7);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme == "file://";
}

}  // namespace

// Lives on the heap because curl keeps the addresses of body and error; moving the unique_ptr
// leaves them valid. The easy handle must be out of the multi handle before this is destroyed.
struct WebRequestSystem::Transfer {
    WebRequestPtr request;
    CURL* easy = nullptr;
    Body body;
    char error[CURL_ERROR_SIZE] = {};
    bool file = false;
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }
};

WebRequestSystem::WebRequestSystem(World& world) : world_(world) {
    globalInit();
    multi_ = curl_multi_init();
    if (!multi_) {
        Log::error("WebRequest: cannot start the web worker");
        return;
    }
    // Started last, since run() reads multi_ without a lock.
    worker_ = std::thread([this] { run(); });
}

WebRequestSystem::~WebRequestSystem() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    // Cuts short a poll that could otherwise hold up the join for up to a second.
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
    if (worker_.joinable()) worker_.join();
    // Drop what is still running, posting nothing.
    for (auto& t : active_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    active_.clear();
    pending_.clear();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

WebRequestSystem* WebRequestSystem::of(World& world) {
    return world.system<WebRequestSystem>();
}

void WebRequestSystem::start(WebRequestPtr request) {
    // Here the request completes, callback included, before start() returns, and the in-flight
    // count is not touched.
    if (!multi_) {
        request->finishWith({0, {}, "web worker not running"});
        return;
    }
    Log::info("WebRequest GET {}", request->url());
    // Counted before the worker can see the request; otherwise its completion could decrement
    // first and wrap the count below zero.
    ++*inFlight_;
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(request));
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void WebRequestSystem::addPending(void* multiPtr) {
    auto* multi = static_cast<CURLM*>(multiPtr);
    std::vector<WebRequestPtr> batch;
    {
        std::lock_guard lock(mutex_);
        // The swap empties the queue in one short lock, so start() never waits for the curl set-up
        // below.
        batch.swap(pending_);
    }
    for (auto& request : batch) {
        auto t = std::make_unique<Transfer>();
        t->request = std::move(request);
        t->file = isFileUrl(t->request->url());
        t->body.limit = t->request->maxBodyBytes();
        t->easy = curl_easy_init();
        if (!t->easy) {
            std::snprintf(t->error, sizeof t->error, "cannot create a transfer");
            finish(std::move(t), CURLE_FAILED_INIT, 0);
            continue;
        }
        CURL* e = t->easy;
        curl_easy_setopt(e, CURLOPT_URL, t->request->url().c_str());
        // Only what the app fetches: web pages and local asset files. Redirects never reach a
        // local file or another protocol.
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
        // Keeps curl from using signals, which do not suit a transfer on a worker thread.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_USERAGENT, "Quillo14");
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t->body);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        // Rounds up to whole milliseconds: 0.0004 s becomes 1 ms, where a plain cast would give 0,
        // which curl takes as no time-out.
        const double timeout = t->request->timeoutSeconds();
        if (timeout > 0)
            curl_easy_setopt(e, CURLOPT_TIMEOUT_MS,
                             static_cast<long>(std::max(1.0, std::ceil(timeout * 1000.0))));
        if (CURLMcode rc = curl_multi_add_handle(multi, e); rc != CURLM_OK) {
            std::snprintf(t->error, sizeof t->error, "%s", curl_multi_strerror(rc));
            finish(std::move(t), CURLE_FAILED_INIT, 0);
            continue;
        }
        active_.push_back(std::move(t));
    }
}

void WebRequestSystem::finish(std::unique_ptr<Transfer> t, int curlCode, long status) {
    WebRequest::Result result;
    // Tested before the curl code, which for an overlong body would report only a write error.
    if (t->body.tooLong) {
        result.error = "body longer than " + std::to_string(t->body.limit) + " bytes";
    } else if (curlCode != CURLE_OK) {
        result.error = t->error[0] ? t->error : curl_easy_strerror(static_cast<CURLcode>(curlCode));
    } else {
        // A local file has no status line; a read that worked counts as OK.
        result.status = t->file ? 200 : status;
        result.body = std::move(t->body.bytes);
    }
    // Runs on the main thread; holds neither this system nor the world.
    world_.mainThread().post([request = std::move(t->request), result = std::move(result),
                              counter = inFlight_]() mutable {
        // Lowered before finishWith(), so a callback that reads inFlight() no longer counts this
        // request.
        --*counter;
        if (result.error.empty())
            Log::info("WebRequest done {}: status {}, {} bytes", request->url(), result.status,
                      result.body.size());
        else
            Log::info("WebRequest failed {}: {}", request->url(), result.error);
        request->finishWith(std::move(result));
    });
}

void WebRequestSystem::run() {
    auto* multi = static_cast<CURLM*>(multi_);
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stop_) break;
        }
        addPending(multi);
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;
            // The message does not survive curl_multi_remove_handle, so the handle and result are
            // copied out before that call.
            const CURLcode code = msg->data.result;
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            curl_multi_remove_handle(multi, easy);
            auto it = std::find_if(active_.begin(), active_.end(),
                                   [easy](const auto& t) { return t->easy == easy; });
            if (it == active_.end()) continue;
            std::unique_ptr<Transfer> t = std::move(*it);
            active_.erase(it);
            finish(std::move(t), code, status);
        }
        // Sleeps until a socket is ready, a time-out is due, or start()/shutdown wakes it.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
}

}  // namespace engine
