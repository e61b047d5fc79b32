#include "engine/web/WebRequest.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/web/WebRequestSystem.h"

namespace engine {

WebRequest::WebRequest(std::string url, double timeoutSeconds, Callback onDone, size_t maxBodyBytes)
    : url_(std::move(url)),
      timeout_(timeoutSeconds),
      maxBody_(maxBodyBytes > 0 ? maxBodyBytes : kDefaultMaxBodyBytes),
      onDone_(std::move(onDone)) {}

std::shared_ptr<WebRequest> WebRequest::get(World& world, std::string url, double timeoutSeconds,
                                            Callback onDone, size_t maxBodyBytes) {
    auto request = std::make_shared<WebRequest>(std::move(url), timeoutSeconds, std::move(onDone),
                                                maxBodyBytes);
    if (auto* system = WebRequestSystem::of(world)) {
        system->start(request);
    } else {
        // Adding the worker here could happen while the frame loop walks its systems, so it is
        // set up once at start-up instead; without it the request fails at once.
        Log::error("WebRequest: no WebRequestSystem in this world, {} not sent", request->url());
        request->finishWith({0, {}, "web requests are not set up in this world"});
    }
    return request;
}

void WebRequest::finishWith(Result result) {
    if (isDone()) return;
    status_ = result.status;
    body_ = std::move(result.body);
    if (result.error.empty())
        complete();
    else
        fail(std::move(result.error));
    if (auto cb = std::move(onDone_)) cb(*this);
}

}  // namespace engine
