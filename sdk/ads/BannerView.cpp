/*
 * Loads a banner through the SDK core and puts its creative on the view layer. The callbacks
 * capture the shared State and not the BannerView, so they stay valid if the banner dies during a
 * load, and they check the destroyed flag before acting. A fill arrives on the main thread, swaps
 * the view and then posts the loaded event; a failure is raised directly from an SDK thread.
 */
#include "sdk/ads/BannerView.h"

#include <atomic>

#include "sdk/ads/AdViewLayer.h"
#include "sdk/ads/MobileAds.h"
#include "sdk/ads/SdkCore.h"

namespace sdk::ads {

// Main-thread fields, except the events and the flag the event thread reads.
struct BannerView::State {
    void* owner = nullptr;  // identity only
    AdEvent<> loaded, opening, closed, leaving;
    AdEvent<AdFailedToLoadEventArgs> failed;
    std::atomic<bool> destroyed{false};
    bool visible = true;
    int viewId = 0;
    int generation = 0;
    float widthPx = 0;
    float heightPx = 0;
};

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : state_(std::make_shared<State>()),
      OnAdLoaded(state_->loaded),
      OnAdFailedToLoad(state_->failed),
      OnAdOpening(state_->opening),
      OnAdClosed(state_->closed),
      OnAdLeavingApplication(state_->leaving),
      unitId_(std::move(unitId)),
      size_(size),
      position_(position) {
    state_->owner = this;
}

BannerView::~BannerView() {
    Destroy();
}

void BannerView::LoadAd(const AdRequest& request) {
    if (state_->destroyed) return;
    lastRequest_ = request;
    auto core = MobileAds::Core();
    std::shared_ptr<State> st = state_;
    // Marks earlier loads as stale: if a second LoadAd makes this 2, a fill carrying 1 is dropped.
    int generation = ++st->generation;
    const float scale = MobileAds::GetDeviceScale();
    const ScreenInfo screen = MobileAds::Screen();
    // A full-width banner ignores size_.width and spans the safe area, or the screen when the safe
    // area is empty. A 320 dp banner at scale 3 becomes 960 px.
    const float w = size_.fullWidth
                        ? (screen.safeArea.width > 0 ? screen.safeArea.width : screen.width)
                        : size_.width * scale;
    const float h = size_.height * scale;
    std::weak_ptr<SdkCore> weak = core;
    SdkCore::load(
        core, unitId_, AdFormat::Banner, size_, request,
        [st, weak, generation, w, h](AdCreative creative) {
            auto c = weak.lock();
            if (!c || st->destroyed || generation != st->generation) return;
            auto* layer = c->layer();
            if (!layer) return;
            // The old view goes only now that a replacement exists, so a failed load leaves it on
            // screen.
            if (st->viewId) layer->remove(st->viewId);
            st->viewId = layer->addBanner(creative, {w, h}, st->visible);
            st->widthPx = w;
            st->heightPx = h;
            // The flag is checked again inside, since Destroy may run between posting and raising.
            c->postEvent([st] {
                if (!st->destroyed) st->loaded.Raise(st->owner, {});
            });
        },
        [st](const std::string& message) {
            if (!st->destroyed) st->failed.Raise(st->owner, {message});
        });
}

void BannerView::Show() {
    // Kept even when no view exists yet, because a later fill creates its view with this value.
    state_->visible = true;
    if (auto c = MobileAds::Core())
        if (auto* layer = c->layer()) layer->setVisible(state_->viewId, true);
}

void BannerView::Hide() {
    state_->visible = false;
    if (auto c = MobileAds::Core())
        if (auto* layer = c->layer()) layer->setVisible(state_->viewId, false);
}

void BannerView::Destroy() {
    // The exchange lets one call do the teardown, so the destructor is harmless after an explicit
    // Destroy. The flag is set before the events are cleared, which turns away callbacks still
    // queued.
    if (state_->destroyed.exchange(true)) return;
    for (auto* e : {&state_->loaded, &state_->opening, &state_->closed, &state_->leaving})
        e->Clear();
    state_->failed.Clear();
    if (auto c = MobileAds::Core())
        if (auto* layer = c->layer()) layer->remove(state_->viewId);
    state_->viewId = 0;
}

float BannerView::GetHeightInPixels() const {
    return state_->heightPx;
}
float BannerView::GetWidthInPixels() const {
    return state_->widthPx;
}

}  // namespace sdk::ads
