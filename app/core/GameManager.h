#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/ScenePreparation.h"
#include "app/core/SingletonBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Camera;
}
namespace Tamsel::Helper::Ads {
class GoogleMobileAdsClient;
}

namespace Tamsel::Quillo14 {

class SoundManager;
class UguiCanvas;

// A cached on/off switch; stored as int.
enum class settings_state : int { unknown = 0, on = 1, off = 2 };

// The one persistent controller of the app (lives in the main scene, never unloaded): device
// settings at start-up, the switches between the title scene and one game scene at a time behind
// the transition curtain (and an interstitial when the ad client allows one), the music and
// sound-effect switches, the language test and the date helpers.
class GameManager : public SingletonBehaviour<GameManager> {
public:
    // The engine's log output is enabled only when true.
    static inline bool testMode = false;

    static constexpr const char* dateFormat = "yyyy-MM-dd";
    static constexpr const char* prefKeyMusicOn = "prefKeyMusicOn";
    static constexpr const char* prefKeySEOn = "prefKeySEOn";
    static constexpr const char* prefKeyTutorialGame0101 = "prefKeyTutorialGame0101";
    static constexpr const char* prefKeyTutorialGame0102 = "prefKeyTutorialGame0102";
    static constexpr const char* prefKeyTutorialGame0401 = "prefKeyTutorialGame0401";
    static constexpr const char* prefKeyGlowthDate = "prefKeyGlowthDate";
    static constexpr const char* prefKeyGlowthTodayTotalPlayTime =
        "prefKeyGlowthTodayTotalPlayTime";
    static constexpr const char* prefKeyGlowthLevel = "prefKeyGlowthLevel";
    static constexpr float hanamaruTime = 30.0f;
    static inline std::array<float, 7> glowthTimes{60, 135, 225, 330, 450, 585, 735};

    // Set by the main scene.
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<SoundManager> soundManager;
    float baseWidth = 9;
    float baseHeight = 16;

    // Read once when created.
    engine::Rect safeArea;
    int w = 0;
    int h = 0;
    // The fitted interface area, normalised; the full screen until fitted.
    engine::Vec2 fitRectAnchorMin{0, 0};
    engine::Vec2 fitRectAnchorMax{1, 1};
    std::shared_ptr<engine::Event<>> FitSizeCallBack;

    // Found after the remote-config fetch; empty when the run has no ad client.
    engine::Ref<Tamsel::Helper::Ads::GoogleMobileAdsClient> googleMobileAdsClient;
    engine::Ref<UguiCanvas> canvasTransition;
    engine::Ref<UguiCanvas> canvasLoading;

    // Set by the main scene: what prepares a scene's first pictures while the curtain closes
    // (nothing for a scene it does not know; unset, every scene paints its own as it is built).
    std::function<std::unique_ptr<ScenePreparation>(const std::string& scene)> prepareScene;

    std::string gameTarget;
    float playTime = 0;
    settings_state _isMusicOn = settings_state::unknown;
    settings_state _isSEOn = settings_state::unknown;

    // ---- start-up
    void awake() override;
    void start() override;
    void FirebaseRemoteConfigFetchEnd();
    // Screen fitting: the part of the screen the interface may use, inside the safe area and
    // above the banner band (GameManagerFit.cpp).
    void FitSize();
    // A banner that turned out taller than assumed is fitted again once the first pass ran.
    void update() override;

    // ---- scene flow
    void LoadTitleScene();
    engine::Routine _LoadTitleScene();
    void TitleStart();
    void TitleGameSelectStart(float playTime);
    void GameStart(const std::string& target);
    void GoToGame(const std::string& _target);
    engine::Routine _GoToGame();
    void EndAdCallBackAdAtGoToGame();
    void BackToTitle(float _playTime);
    engine::Routine _BackToTitle();
    void EndAdCallBackAdAtBackToTitle();
    void ResetGame(const std::string& target);
    engine::Routine _ResetGame(std::string target);

    static bool AlreadyLoadSceneByPrefix(const std::string& sceneNamePrefix);
    static std::string GetSceneByPrefix(const std::string& sceneNamePrefix);

    // ---- switches (stored at once) and helpers
    bool isMusicOn();
    void isMusicOn(bool value);
    bool isSEOn();
    void isSEOn(bool value);
    static bool isJA();
    std::string GetTodayStr() const;
    bool IsToday(const std::string& dateStr) const;

    // ---- the sound façade: the switches apply here
    void playBGM(const std::string& id, float delay);
    void stopBGM();
    void playSE(const std::string& id, float volume);
    void playSEDelay(const std::string& id, float delaySec, float volume);
    void muteBGM();
    void unmuteBGM();

    // ---- the screenshot album (GameManagerAlbum.cpp)
    // The album's folder: Highlight in the data folder.
    static std::string GetDicPath();
    void CaptureScreenShot(const std::string& filename);
    std::vector<std::string> GetScreenShotList();
    void DeleteOldestFileIfNeed();
    void DeleteAllScreenShot();

private:
    // Offers an interstitial, then runs the switch's second half (once, whatever the client
    // does with its callback).
    engine::Routine AdvertisementHook(std::function<void()> endAction);
    // The root named `rootName` of the loaded scene `sceneName`; logs and answers null when
    // either is missing.
    engine::GameObject* ControllerRoot(const std::string& sceneName, const std::string& rootName);
    // The next scene's preparation: begun with the switch, a share of it each frame, finished
    // just before the scene loads and let go once it is built.
    void Prepare(const std::string& scene);
    void FinishPreparing();
    bool PreparedOrDue();
    void PreparedSceneStarted();
    void StepPreparing();
    std::unique_ptr<ScenePreparation> preparing_;
    bool preparedStarted_ = false;
    int preparingFramesWaited_ = 0;
    bool readSwitch(settings_state& cache, const char* key);
    bool fitted_ = false;
    void writeSwitch(settings_state& cache, const char* key, bool value);
};

}  // namespace Tamsel::Quillo14
