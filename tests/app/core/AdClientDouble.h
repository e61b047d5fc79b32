#pragma once
#include "app/services/ads/GoogleMobileAdsClient.h"
#include "engine/core/World.h"

// Stands in for the ad client: answers isReadyInterstitial as told and records the calls, so a
// test can play the advertisement's end (CallBackAction) when it likes.
class AdClientDouble : public Tamsel::Helper::Ads::GoogleMobileAdsClient {
public:
    bool ready = false;
    int readyAsked = 0;
    int bannerRequests = 0;
    int interstitialCalls = 0;
    float lastDelay = -1;

    void RequestBanner() override { ++bannerRequests; }
    bool isReadyInterstitial() override {
        ++readyAsked;
        return ready;
    }
    void callInterstitialAd(float delay) override {
        ++interstitialCalls;
        lastDelay = delay;
    }

    // The object "GoogleMobileAdsClient" kept across scene loads, as the start-up initializer
    // makes it.
    static AdClientDouble* install(engine::World& world) {
        auto* obj = world.createObject("GoogleMobileAdsClient");
        world.dontDestroyOnLoad(obj);
        return obj->addComponent<AdClientDouble>();
    }
};
