// The browser's web worker: every transfer goes through the page's fetch, started and finished
// on the main thread; completions are posted to the world's main-thread context like the
// native worker's. file:// addresses read the page's own file system (the streaming assets).
#include <emscripten/fetch.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/web/WebRequestSystem.h"

namespace engine {
namespace {

bool isFileUrl(const std::string& url) {
    if (url.size() < 7) return false;
    std::string scheme = url.substr(0, 7);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "file://";
}

bool isHttpUrl(const std::string& url) {
    std::string scheme = url.substr(0, url.find(':'));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "http" || scheme == "https";
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The path of a file:// address with its %XX escapes decoded; empty when malformed or when it
// names another host.
std::string filePath(const std::string& url) {
    std::string rest = url.substr(7);
    if (rest.rfind("localhost/", 0) == 0) rest = rest.substr(9);
    if (rest.empty() || rest[0] != '/') return {};
    std::string out;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            out += rest[i];
            continue;
        }
        if (i + 2 >= rest.size()) return {};
        int hi = hexDigit(rest[i + 1]), lo = hexDigit(rest[i + 2]);
        if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) return {};
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

}  // namespace

// What a fetch in flight carries; it lives until the browser calls back, which it always does
// (an answer, an error or the time-out), so the system itself may be gone by then.
struct WebRequestSystem::Transfer {
    WebRequestPtr request;
    std::shared_ptr<bool> alive;
    World* world = nullptr;
    std::shared_ptr<std::atomic<size_t>> inFlight;
};

namespace {

void post(World& world, WebRequestPtr request, WebRequest::Result result,
          std::shared_ptr<std::atomic<size_t>> counter) {
    world.mainThread().post([request = std::move(request), result = std::move(result),
                             counter = std::move(counter)]() mutable {
        --*counter;
        if (result.error.empty())
            Log::info("WebRequest done {}: status {}, {} bytes", request->url(), result.status,
                      result.body.size());
        else
            Log::info("WebRequest failed {}: {}", request->url(), result.error);
        request->finishWith(std::move(result));
    });
}

}  // namespace

WebRequestSystem::WebRequestSystem(World& world) : world_(world) {
    multi_ = this;  // the browser is always ready to fetch
}

WebRequestSystem::~WebRequestSystem() {
    std::lock_guard lock(mutex_);
    stop_ = true;
    // Fetches still running finish into nothing: their completions check this flag.
    for (auto& t : active_) *t->alive = false;
    active_.clear();
    pending_.clear();
}

WebRequestSystem* WebRequestSystem::of(World& world) {
    return world.system<WebRequestSystem>();
}

void WebRequestSystem::start(WebRequestPtr request) {
    Log::info("WebRequest GET {}", request->url());
    ++*inFlight_;
    const std::string url = request->url();
    const size_t limit = request->maxBodyBytes();
    if (isFileUrl(url)) {
        WebRequest::Result result;
        const std::string path = filePath(url);
        std::ifstream in(path, std::ios::binary);
        if (path.empty() || !in) {
            result.error = "Couldn't read a file:// file";
        } else {
            std::string bytes((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
            if (limit > 0 && bytes.size() > limit)
                result.error = "body longer than " + std::to_string(limit) + " bytes";
            else if (in.bad())
                result.error = "Couldn't read a file:// file";
            else {
                result.status = 200;
                result.body = std::move(bytes);
            }
        }
        post(world_, std::move(request), std::move(result), inFlight_);
        return;
    }
    if (!isHttpUrl(url)) {
        post(world_, std::move(request), {0, {}, "Unsupported protocol"}, inFlight_);
        return;
    }
    auto* t = new Transfer{std::move(request), std::make_shared<bool>(true), &world_, inFlight_};
    // The system's list keeps a view of the flag so its destruction can silence the fetch.
    auto view = std::make_unique<Transfer>(Transfer{nullptr, t->alive, nullptr, nullptr});
    {
        std::lock_guard lock(mutex_);
        active_.push_back(std::move(view));
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    const double timeout = t->request->timeoutSeconds();
    attr.timeoutMSecs =
        timeout > 0 ? static_cast<unsigned long>(std::max(1.0, timeout * 1000.0)) : 0;
    attr.userData = t;
    auto done = [](emscripten_fetch_t* fetch) {
        std::unique_ptr<Transfer> t(static_cast<Transfer*>(fetch->userData));
        WebRequest::Result result;
        const size_t limit = t->request->maxBodyBytes();
        if (fetch->status == 0) {
            result.error = fetch->statusText[0] ? fetch->statusText : "Couldn't connect to server";
        } else if (limit > 0 && fetch->numBytes > limit) {
            result.error = "body longer than " + std::to_string(limit) + " bytes";
        } else {
            // Any status, 404 and 500 included, is an answer.
            result.status = fetch->status;
            result.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
        }
        emscripten_fetch_close(fetch);
        if (*t->alive) {
            *t->alive = false;  // done: the system's view of it is dropped at the next start
            post(*t->world, std::move(t->request), std::move(result), t->inFlight);
        }
    };
    attr.onsuccess = done;
    attr.onerror = done;
    emscripten_fetch(&attr, url.c_str());
    // Views of finished fetches go.
    std::lock_guard lock(mutex_);
    std::erase_if(active_, [](const auto& v) { return !*v->alive; });
}

}  // namespace engine
