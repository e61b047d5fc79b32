#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class MainThreadContext;
}
namespace sdk::ads {
struct AdFailedToLoadEventArgs;
struct EventArgs;
struct Reward;
}  // namespace sdk::ads

namespace Tamsel::Helper::Ads {

// The adapter for rewarded video: it listens to the SDK's shared rewarded-video object, can
// show a loaded video, and reports the reward and the close to its two callbacks on the main
// thread. Nothing in the app requests a video: Request does nothing and IsLoaded is false.
class RewardVideoAdManager : public engine::Component {
public:
    int32_t delayedCallTimeTableIndex = 0;
    std::array<float, 5> delayedCallTimeTable{1, 5, 20, 40, 60};
    engine::MainThreadContext* mainContext = nullptr;
    bool IsRequesting = false;
    std::function<void()> OnRewardClosed;
    std::function<void()> OnRewardExecuted;

    static constexpr const char* kUnitId = "unexpected_platform";

    RewardVideoAdManager();
    ~RewardVideoAdManager() override;

    bool IsLoaded() const { return false; }
    void Request(float waitTime);
    engine::Routine _Request(float waitTime);
    void Show();
    void ShowAdmobReward();
    void LoadAdmobReward();
    void RegistRewardBasedVideoAdHandler();
    static bool isJP();

    void awake() override;
    void onDestroy() override;

    // The SDK's events (its thread): the log line there, every change on the main thread.
    struct Life;
    static void HandleAdmobRewardBasedVideoLoaded(const Life& life, void* sender,
                                                  const sdk::ads::EventArgs& args);
    static void HandleAdmobRewardBasedVideoFailedToLoad(
        const Life& life, void* sender, const sdk::ads::AdFailedToLoadEventArgs& args);
    static void HandleAdmobRewardBasedVideoOpened(const Life& life, void* sender,
                                                  const sdk::ads::EventArgs& args);
    static void HandleAdmobRewardBasedVideoStarted(const Life& life, void* sender,
                                                   const sdk::ads::EventArgs& args);
    static void HandleAdmobRewardBasedVideoRewarded(const Life& life, void* sender,
                                                    const sdk::ads::Reward& args);
    static void HandleAdmobRewardBasedVideoClosed(const Life& life, void* sender,
                                                  const sdk::ads::EventArgs& args);
    static void HandleAdmobRewardBasedVideoLeftApplication(const Life& life, void* sender,
                                                           const sdk::ads::EventArgs& args);

private:
    template <class F>
    static void postMain(const Life& life, F work);
    std::shared_ptr<Life> life_;
};

}  // namespace Tamsel::Helper::Ads
