#pragma once
#include <functional>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "sdk/ads/AdCreative.h"

namespace sdk::ads {

class SdkCore;

// The SDK's own views, drawn over the app by an overlay canvas on a kept-alive object
// ("AdNetworkViews"): banners at the bottom of the safe area, and full-screen ads that take
// every touch until their close button (shown after kCloseButtonDelay seconds) is tapped.
// Main thread only.
class AdViewLayer : public engine::Component {
public:
    static constexpr double kCloseButtonDelay = 3.0;  // unscaled seconds
    static constexpr int kSortingOrder = 32000;

    void attach(SdkCore* core) { core_ = core; }

    // A banner of `sizePx` screen pixels, centred at the bottom of the safe area. Returns its id.
    int addBanner(const AdCreative& creative, engine::Vec2 sizePx, bool visible);
    void setVisible(int id, bool visible);
    void remove(int id);
    // Covers the screen with `creative`; `onClosed` runs when its close button is tapped.
    int present(const AdCreative& creative, std::function<void()> onClosed);
    bool presenting() const;
    // The close button of the full-screen ad once it is shown, else null (the autoplay bot and
    // tests tap it through pointer events).
    engine::GameObject* closeButton() const;

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    struct FullScreen {
        int id = 0;
        double shownAt = 0;
        engine::Ref<engine::GameObject> close;
        std::function<void()> onClosed;
    };
    void closeFullScreen();

    SdkCore* core_ = nullptr;
    engine::Ref<engine::GameObject> root_;
    std::map<int, engine::Ref<engine::GameObject>> views_;
    FullScreen full_;
    int nextId_ = 1;
};

}  // namespace sdk::ads
