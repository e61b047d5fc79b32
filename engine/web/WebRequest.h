#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"

namespace engine {

class World;

// One asynchronous HTTP(S) GET, or a file:// read (the streaming-assets folder). It runs on the
// world's web worker (WebRequestSystem) and completes on the main thread, so a routine can
// `co_await WaitFor{request}` and then read the result. A transport failure (refused, time-out,
// missing file, bad address) fails the operation with curl's error text; any HTTP status,
// 500 included, is a completed request.
class WebRequest : public AsyncOperation {
public:
    using Callback = std::function<void(WebRequest&)>;

    // Every request has a body limit: a body longer than this, counted as it arrives unpacked
    // (after any content encoding), stops the transfer and fails the request.
    static constexpr size_t kDefaultMaxBodyBytes = size_t{16} << 20;

    // Starts at once. timeoutSeconds <= 0 means no time-out. onDone (optional) runs on the main
    // thread after the operation's own completion callbacks. maxBodyBytes 0 takes the default
    // limit. A file:// address reads a regular local file only (a FIFO, a device or a folder
    // fails at once).
    static std::shared_ptr<WebRequest> get(World& world, std::string url, double timeoutSeconds,
                                           Callback onDone = {}, size_t maxBodyBytes = 0);

    const std::string& url() const { return url_; }
    double timeoutSeconds() const { return timeout_; }
    size_t maxBodyBytes() const { return maxBody_; }
    // The HTTP status code; 200 for a file:// read that succeeded; 0 when nothing came back.
    long statusCode() const { return status_; }
    // The response body, as bytes (a PNG, a JSON text...).
    const std::string& body() const { return body_; }
    bool isNetworkError() const { return failed(); }
    const std::string& networkError() const { return error(); }

    // Used by the worker's completion on the main thread.
    struct Result {
        long status = 0;
        std::string body;
        std::string error;  // empty on success
    };
    void finishWith(Result result);

    WebRequest(std::string url, double timeoutSeconds, Callback onDone, size_t maxBodyBytes = 0);

private:
    std::string url_;
    double timeout_ = 0;
    size_t maxBody_ = 0;
    long status_ = 0;
    std::string body_;
    Callback onDone_;
};

using WebRequestPtr = std::shared_ptr<WebRequest>;

}  // namespace engine
