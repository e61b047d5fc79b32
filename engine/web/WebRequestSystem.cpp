#include "engine/web/WebRequestSystem.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>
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
    size_t limit = 0;
    bool tooLong = false;
};

// Counts the bytes as they arrive decoded (after any content encoding), so a small packed
// answer cannot unpack into a large one.
size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    if (size * count > body->limit - body->bytes.size()) {
        body->tooLong = true;
        return 0;  // makes curl stop with a write error
    }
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

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The local path of a file:// address: no host or "localhost", percent escapes decoded, query
// and fragment dropped. Nothing for an address that names no local file or hides a NUL.
std::optional<std::string> localPath(const std::string& url) {
    std::string rest = url.substr(7);
    const size_t slash = rest.find('/');
    if (slash == std::string::npos) return std::nullopt;
    std::string host = rest.substr(0, slash);
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (!host.empty() && host != "localhost") return std::nullopt;
    rest = rest.substr(slash, rest.find_first_of("?#", slash) - slash);
    std::string path;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            path += rest[i];
            continue;
        }
        const int hi = i + 2 < rest.size() ? hexDigit(rest[i + 1]) : -1;
        const int lo = hi >= 0 ? hexDigit(rest[i + 2]) : -1;
        if (lo < 0 || (hi == 0 && lo == 0)) return std::nullopt;
        path += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return path;
}

std::string errnoText(int err) {
    return std::strerror(err);
}

// Reads a local file for a file:// request, on the worker. Only a regular file of at most
// `limit` bytes is read: the file is opened without blocking (a FIFO or a device there would
// otherwise hold the worker, and every request behind it, for good) and checked before a byte
// is taken. Fills `body` or `error`.
void readLocalFile(const std::string& url, Body& body, std::string& error) {
    const std::optional<std::string> path = localPath(url);
    if (!path) {
        error = "not a local file address: " + url;
        return;
    }
    const int fd = ::open(path->c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open " + *path + ": " + errnoText(errno);
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = "cannot read " + *path + ": " + errnoText(errno);
    } else if (!S_ISREG(st.st_mode)) {
        error = *path + " is not a regular file";
    } else if (static_cast<uintmax_t>(st.st_size) > body.limit) {
        body.tooLong = true;
    } else {
        // The size may change while it is read: at most one byte past the limit is taken.
        char buf[64 * 1024];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = "cannot read " + *path + ": " + errnoText(errno);
                break;
            }
            if (n == 0) break;
            if (static_cast<size_t>(n) > body.limit - body.bytes.size()) {
                body.tooLong = true;
                break;
            }
            body.bytes.append(buf, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    if (body.tooLong || !error.empty()) body.bytes.clear();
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
        batch.swap(pending_);
    }
    for (auto& request : batch) {
        auto t = std::make_unique<Transfer>();
        t->request = std::move(request);
        t->file = isFileUrl(t->request->url());
        t->body.limit = t->request->maxBodyBytes();
        if (t->file) {
            // Local files are read here rather than by curl, whose reader blocks in open().
            std::string error;
            readLocalFile(t->request->url(), t->body, error);
            std::snprintf(t->error, sizeof t->error, "%s", error.c_str());
            finish(std::move(t), error.empty() ? CURLE_OK : CURLE_READ_ERROR, 0);
            continue;
        }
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
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075700
        // Quitting never waits for a name lookup that hangs: its thread is left to end alone.
        curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
#endif
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_USERAGENT, "Quillo14");
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t->body);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        const double timeout = t->request->timeoutSeconds();
        if (timeout > 0)
            curl_easy_setopt(
                e, CURLOPT_TIMEOUT_MS,
                static_cast<long>(std::clamp(std::ceil(timeout * 1000.0), 1.0, 86400000.0)));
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
