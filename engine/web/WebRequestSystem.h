#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/System.h"
#include "engine/web/WebRequest.h"

namespace engine {

class World;

// The web worker of one world: a single thread driving every transfer at once through libcurl,
// posting each completion to the world's main-thread context. Add one per world at start-up:
// world.addSystem<WebRequestSystem>(world). Destroying the world stops and joins the worker
// first, so nothing is ever posted into a dead world; requests still running then never
// complete.
//
// Only http, https and file addresses are fetched; redirects may lead to http or https only.
// curl speaks the web; a file:// address is read by the worker itself, and only when it names
// a regular file (opened without blocking), so nothing local can hold the worker. Quitting
// never waits on a transfer: the worker wakes at least once a second to see the stop.
class WebRequestSystem : public System {
public:
    explicit WebRequestSystem(World& world);
    ~WebRequestSystem() override;
    WebRequestSystem(const WebRequestSystem&) = delete;
    WebRequestSystem& operator=(const WebRequestSystem&) = delete;

    static WebRequestSystem* of(World& world);

    void start(WebRequestPtr request);
    // Requests handed to the worker and not yet completed on the main thread.
    size_t inFlight() const { return inFlight_->load(); }

private:
    struct Transfer;
    void run();
    void addPending(void* multi);
    void finish(std::unique_ptr<Transfer> t, int curlCode, long status);

    World& world_;
    std::mutex mutex_;
    std::vector<WebRequestPtr> pending_;  // guarded by mutex_
    bool stop_ = false;                   // guarded by mutex_
    void* multi_ = nullptr;               // CURLM*
    // Touched only by the worker while it runs, then by the destructor after the join, so a
    // request never dies on the worker thread.
    std::vector<std::unique_ptr<Transfer>> active_;
    // Shared with posted completions, which may outlive this system unrun.
    std::shared_ptr<std::atomic<size_t>> inFlight_ = std::make_shared<std::atomic<size_t>>(0);
    std::thread worker_;
};

}  // namespace engine
