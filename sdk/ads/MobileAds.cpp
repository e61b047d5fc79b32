#include "sdk/ads/MobileAds.h"

#include <mutex>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "sdk/ads/AdServerClient.h"
#include "sdk/ads/AdViewLayer.h"
#include "sdk/ads/SdkCore.h"

namespace sdk::ads {
namespace {
// Guards both globals below, which may be read from several threads.
std::mutex g_mutex;
std::shared_ptr<SdkCore> g_core;
std::string g_server;

bool appIdForm(const std::string& id) {
    // "ca-app-pub-1~2" passes; "ca-app-pub-1/2" does not, for lack of a "~".
    return id.starts_with("ca-app-pub-") && id.find('~') != std::string::npos;
}
}  // namespace

SdkCore::SdkCore(engine::World& world, std::string id, std::string address)
    : appId(std::move(id)),
      server(std::move(address)),
      world_(&world),
      events_(std::make_unique<SdkThread>("ads-events")),
      network_(std::make_unique<SdkThread>("ads-network")) {
    auto* obj = world.createObject("AdNetworkViews");
    // Keeps the layer's object through scene changes, so banners stay up.
    world.dontDestroyOnLoad(obj);
    auto* layer = obj->addComponent<AdViewLayer>();
    layer->attach(this);
    layer_ = layer;
}

SdkCore::~SdkCore() {
    cancel_ = true;
    network_.reset();  // its last work may still post events
    events_.reset();
    // The layer can outlive the core, and its onDestroy would otherwise use a dangling pointer.
    if (auto* l = layer_.get()) l->attach(nullptr);
}

void SdkCore::postMain(std::function<void()> work) {
    // Shares its lock with detachWorld, so the world cannot be detached halfway through a post.
    // Work arriving after that is dropped.
    std::lock_guard lock(mutex_);
    if (world_) world_->mainThread().post(std::move(work));
}

std::function<void()> SdkCore::promised(std::function<void()> work) {
    std::shared_ptr<engine::MainThreadContext::Promise> promise;
    {
        std::lock_guard lock(mutex_);
        if (world_)
            promise = std::make_shared<engine::MainThreadContext::Promise>(
                world_->mainThread().promise());
    }
    if (!promise) return work;
    // Released once the work ran (what it posts to the main thread is queued by then), or with
    // the work if the thread drops it.
    return [promise, work = std::move(work)] {
        work();
        promise->release();
    };
}

void SdkCore::detachWorld() {
    std::lock_guard lock(mutex_);
    world_ = nullptr;
}

void SdkCore::flush() {
    // Network first, because a failing load queues its report on the event thread. Work posted to
    // the main thread is not waited for.
    network_->flush();
    events_->flush();
}

void SdkCore::load(const std::shared_ptr<SdkCore>& core, const std::string& unitId, AdFormat format,
                   AdSize size, AdRequest request, std::function<void(AdCreative)> filled,
                   std::function<void(const std::string&)> failed) {
    if (!core) {
        // Not initialised: the load fails, still reported from a thread of the SDK.
        static SdkThread uninitialised("ads-uninit");
        uninitialised.post([failed] { failed("Internal error: the SDK is not initialised"); });
        return;
    }
    std::weak_ptr<SdkCore> weak = core;
    // The network job uses the raw pointer because the core owns that thread and tears it down in
    // its own destructor. Main-thread work can run later than that, so it gets the weak pointer
    // and checks it.
    SdkCore* raw = core.get();
    raw->postNetwork([raw, weak, unitId, format, size, request = std::move(request),
                      filled = std::move(filled), failed = std::move(failed)] {
        AdLoadResult r = AdServerClient::Fetch(raw->server, raw->appId, unitId, format, size,
                                               request, raw->cancelled());
        engine::Log::info("MobileAds: {} load of {}: {}", FormatName(format), unitId,
                          r.creative ? "filled" : r.error);
        if (r.creative)
            raw->postMain([weak, filled, c = *r.creative] {
                if (weak.lock()) filled(c);
            });
        else
            raw->postEvent([failed, e = r.error] { failed(e); });
    });
}

void MobileAds::Initialize(const std::string& appId,
                           std::function<void(const InitializationStatus&)> done) {
    std::shared_ptr<SdkCore> core;
    {
        std::lock_guard lock(g_mutex);
        // A core that exists is kept, so a second call with another id changes nothing and still
        // reports "ready".
        if (!g_core && appIdForm(appId) && engine::World::current())
            g_core = std::make_shared<SdkCore>(*engine::World::current(), appId, g_server);
        core = g_core;
    }
    InitializationStatus status;
    status.ok = core != nullptr;
    status.message = status.ok ? "ready" : "not initialised: bad application id or no world";
    engine::Log::info("MobileAds: {}", status.message);
    if (!done) return;
    // With a core the callback runs on the event thread; without one it runs on the caller's
    // thread, before Initialize returns.
    if (core)
        core->postEvent([done, status] { done(status); });
    else
        done(status);
}

bool MobileAds::IsInitialized() {
    return Core() != nullptr;
}

std::string MobileAds::ApplicationId() {
    auto c = Core();
    return c ? c->appId : std::string();
}

void MobileAds::SetAdServerAddress(const std::string& address) {
    std::lock_guard lock(g_mutex);
    g_server = address;
}

std::string MobileAds::AdServerAddress() {
    std::lock_guard lock(g_mutex);
    // The core copied its address when it was created, so a later SetAdServerAddress takes effect
    // with the next core.
    return g_core ? g_core->server : g_server;
}

float MobileAds::GetDeviceScale() {
    float d = engine::Device::density();
    // Callers divide by this value, so a density that is not positive becomes 1.
    return d > 0 ? d : 1.f;
}

ScreenInfo MobileAds::Screen() {
    return {static_cast<float>(engine::Device::screenWidth()),
            static_cast<float>(engine::Device::screenHeight()), engine::Device::safeArea()};
}

void MobileAds::Shutdown() {
    std::shared_ptr<SdkCore> core;
    {
        std::lock_guard lock(g_mutex);
        // Only the swap happens under the lock. If this is the last reference, the reset below
        // destroys the core and its threads, whose callbacks may themselves call functions that
        // take g_mutex.
        core.swap(g_core);
    }
    core.reset();
}

void MobileAds::FlushForTesting() {
    if (auto c = Core()) c->flush();
}

std::shared_ptr<SdkCore> MobileAds::Core() {
    std::lock_guard lock(g_mutex);
    return g_core;
}

}  // namespace sdk::ads
