#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Ref.h"
#include "sdk/ads/AdCreative.h"
#include "sdk/ads/AdRequest.h"
#include "sdk/ads/AdSize.h"
#include "sdk/ads/SdkThread.h"

namespace engine {
class World;
}

namespace sdk::ads {

class AdViewLayer;

// The running SDK: its two threads, the world whose main thread shows the views, the ids.
// Work posted to the network and event threads may use the core: it joins them before it goes.
class SdkCore {
public:
    SdkCore(engine::World& world, std::string appId, std::string server);
    ~SdkCore();
    SdkCore(const SdkCore&) = delete;
    SdkCore& operator=(const SdkCore&) = delete;

    // Each post holds the world's clock (a promise to its main thread) until the work has run:
    // a load or an event under way takes no app time on a virtual clock.
    void postNetwork(std::function<void()> work) { network_->post(promised(std::move(work))); }
    void postEvent(std::function<void()> work) { events_->post(promised(std::move(work))); }
    // Runs `work` on the world's main thread; dropped once the world is gone.
    void postMain(std::function<void()> work);
    void detachWorld();
    void flush();

    // Loads one creative on the network thread. A fill comes to `filled` on the main thread
    // (which raises the loaded event itself); a failure to `failed` on the event thread.
    static void load(const std::shared_ptr<SdkCore>& core, const std::string& unitId,
                     AdFormat format, AdSize size, AdRequest request,
                     std::function<void(AdCreative)> filled,
                     std::function<void(const std::string&)> failed);

    const std::atomic<bool>& cancelled() const { return cancel_; }
    // Main thread only: the overlay that draws the views (null once the world is gone).
    AdViewLayer* layer() const { return layer_.get(); }

    const std::string appId;
    const std::string server;

private:
    std::function<void()> promised(std::function<void()> work);

    std::mutex mutex_;
    engine::World* world_ = nullptr;
    engine::Ref<AdViewLayer> layer_;
    std::atomic<bool> cancel_{false};
    std::unique_ptr<SdkThread> events_;
    std::unique_ptr<SdkThread> network_;
};

}  // namespace sdk::ads
