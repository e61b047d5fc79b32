#include "app/core/GameManager.h"

#include <algorithm>
#include <chrono>

#include "app/core/GameController.h"
#include "app/core/SoundManager.h"
#include "app/core/TitleController.h"
#include "app/services/ads/GoogleMobileAdsClient.h"
#include "app/services/remote_config/FirebaseRemoteConfigVariables.h"
#include "app/ui/UguiCanvas.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"
#include "engine/device/Device.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/storage/PrefsStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"

namespace Tamsel::Quillo14 {
namespace {
constexpr float kSwitchLead = 0.26666668f;   // lets the button's press feedback finish
constexpr float kInterstitialDelay = 2.0f;   // real seconds before the client shows the ad
constexpr float kLoadingHoldSeconds = 3.0f;  // real seconds the loading layer stays up
}  // namespace

// ---------------------------------------------------------------- start-up

void GameManager::awake() {
    SingletonBehaviour::awake();
    // A duplicate stops here, and again in start, so it neither resets the shared tween settings
    // nor zooms the camera a second time.
    if (IsDuplicate()) return;

    // Single tweens start by themselves; sequences are started explicitly.
    auto& tweens = engine::TweenManager::of(world());
    tweens.init();
    tweens.mutableSettings().autoPlayTweens = true;
    tweens.mutableSettings().autoPlaySequences = false;

    world().mutableTime().targetFrameRate = 60;
    // testMode is read only at this point, so it has to be set before awake runs; while it is
    // false, the error and warning logs below stay silent.
    engine::Log::setEnabled(testMode);

    engine::Device::setSleepTimeout(-1);
    if (auto* events = engine::EventSystem::of(world())) events->setMultiTouchEnabled(false);

    // Safe area and screen size are kept in members because FitSize later computes its anchors
    // from these values instead of asking the device again.
    safeArea = engine::Device::safeArea();
    w = engine::Device::screenWidth();
    h = engine::Device::screenHeight();
    fitRectAnchorMin = {0, 0};
    fitRectAnchorMax = {1, 1};
    // An event that already exists is kept, so listeners attached to it before this point are not
    // lost.
    if (!FitSizeCallBack) FitSizeCallBack = std::make_shared<engine::Event<>>();

    // Narrower than 9:16: zoom the world out so the full design width stays visible.
    if (w > 0 && baseHeight > 0) {
        // Compares the screen's height-to-width ratio with the design's. At 1080 x 2400 with a 9 x
        // 16 base, (2400 / 16) * (9 / 1080) = 1.25, so the view grows by a quarter; at 1536 x 2048
        // the result is 0.75 and the floor of 1 leaves the size alone.
        float factor = std::max(
            (static_cast<float>(h) / baseHeight) * (baseWidth / static_cast<float>(w)), 1.f);
        // Scales the current size, so running this twice would zoom out twice. The banner fit
        // later starts from the size set here.
        if (mainCamera) mainCamera->setOrthographicSize(mainCamera->orthographicSize() * factor);
    }
}

void GameManager::start() {
    if (IsDuplicate()) return;
    // Despite its name this purges only pictures from days before today; today's album survives a
    // restart.
    DeleteAllScreenShot();
    if (auto* remote = Tamsel::Helper::Firebase::FirebaseRemoteConfigVariables::Instance()) {
        // The fetch may finish after this object is gone, so the callback holds a Ref and tests it
        // before use.
        engine::Ref<GameManager> self(this);
        remote->Fetch([self] {
            if (self) self->FirebaseRemoteConfigFetchEnd();
        });
        return;
    }
    // Without a remote-config object the same continuation runs at once, and the built-in banner
    // default applies.
    FirebaseRemoteConfigFetchEnd();
}

void GameManager::FirebaseRemoteConfigFetchEnd() {
    engine::GameObject* clientObject = world().find("GoogleMobileAdsClient");
    googleMobileAdsClient =
        clientObject ? clientObject->getComponent<Tamsel::Helper::Ads::GoogleMobileAdsClient>()
                     : nullptr;
    if (auto* client = googleMobileAdsClient.get()) {
        bool bannerOn = Tamsel::Helper::Firebase::FirebaseRemoteConfigVariables::DEFAULT_Banner_on;
        if (auto* remote = Tamsel::Helper::Firebase::FirebaseRemoteConfigVariables::Instance())
            bannerOn = remote->Banner_on();
        if (bannerOn) client->RequestBanner();
        // Raised even with the banner off, because FitSize returns early without it and the safe
        // area would never be applied. FitSize clears the flag, and update fits again whenever it
        // is raised later.
        client->isChangeBannerHeightInPixels = true;
    }
    if (!FitSizeCallBack) FitSizeCallBack = std::make_shared<engine::Event<>>();
    // Fitting comes before the title is loaded, so the new scene finds the anchors already
    // computed. With no ad client the fit does nothing and they stay at the full screen.
    FitSize();
    LoadTitleScene();
}

// ---------------------------------------------------------------- scene lookups

bool GameManager::AlreadyLoadSceneByPrefix(const std::string& sceneNamePrefix) {
    return !GetSceneByPrefix(sceneNamePrefix).empty();
}

// Returns the first match in the world's list of loaded scenes. An empty string means no match or
// no current world, so callers test for empty before using the name.
std::string GameManager::GetSceneByPrefix(const std::string& sceneNamePrefix) {
    engine::World* world = engine::World::current();
    if (!world) return {};
    for (engine::Scene* s : world->loadedScenes())
        if (s->name().starts_with(sceneNamePrefix)) return s->name();
    return {};
}

engine::GameObject* GameManager::ControllerRoot(const std::string& sceneName,
                                                const std::string& rootName) {
    engine::Scene* scene = world().sceneByName(sceneName);
    if (!scene) {
        engine::Log::error("GameManager: scene '{}' is not loaded", sceneName);
        return nullptr;
    }
    // A root already marked for destruction is skipped, so a live object of the same name further
    // down the list can still be found.
    for (engine::GameObject* r : scene->rootObjects())
        if (r->name() == rootName && !r->destroyRequested()) return r;
    engine::Log::error("GameManager: scene '{}' has no root object '{}'", sceneName, rootName);
    return nullptr;
}

void GameManager::TitleStart() {
    engine::GameObject* root = ControllerRoot("Title", "TitleController");
    auto* controller = root ? root->getComponent<TitleController>() : nullptr;
    if (!controller) {
        // Logged only when the root exists; a missing scene or root was already reported by
        // ControllerRoot.
        if (root) engine::Log::error("GameManager: 'TitleController' carries no TitleController");
        return;
    }
    controller->TitleStart();
}

void GameManager::TitleGameSelectStart(float _playTime) {
    engine::GameObject* root = ControllerRoot("Title", "TitleController");
    auto* controller = root ? root->getComponent<TitleController>() : nullptr;
    if (!controller) {
        if (root) engine::Log::error("GameManager: 'TitleController' carries no TitleController");
        return;
    }
    controller->TitleGameSelectStart(_playTime);
}

void GameManager::GameStart(const std::string& target) {
    engine::GameObject* root = ControllerRoot(target, "GameController");
    auto* controller = root ? root->getComponent<GameController>() : nullptr;
    if (!controller) {
        if (root)
            engine::Log::error("GameManager: 'GameController' of '{}' carries no GameController",
                               target);
        return;
    }
    controller->GameStart();
}

// ---------------------------------------------------------------- scene flow

void GameManager::LoadTitleScene() {
    startRoutine(_LoadTitleScene());
}

engine::Routine GameManager::_LoadTitleScene() {
    // A game scene that is already loaded at start-up wins: the title is not loaded and that game
    // is started directly.
    std::string name = GetSceneByPrefix("Game");
    if (!AlreadyLoadSceneByPrefix("Title") && name.empty())
        co_await engine::WaitFor(world().loadSceneAsync("Title"));
    if (name.empty())
        TitleStart();
    else
        GameStart(name);
}

void GameManager::Prepare(const std::string& scene) {
    preparedStarted_ = false;
    preparingFramesWaited_ = 0;
    preparing_ = prepareScene ? prepareScene(scene) : nullptr;
}

void GameManager::FinishPreparing() {
    if (preparing_) preparing_->finish();
}

bool GameManager::PreparedOrDue() {
    // On a virtual clock the rest is done at once (finish waits for it), so what a run does
    // never depends on how fast a thread paints; on the real one, frames behind the curtain go
    // on until it is ready rather than one frame waiting for all of it, for two seconds at most.
    constexpr int kMostFramesWaited = 120;
    if (!preparing_ || world().virtualClock() || preparing_->ready()) return true;
    return ++preparingFramesWaited_ > kMostFramesWaited;
}

void GameManager::PreparedSceneStarted() {
    // What the scene did not take in its first frames (pictures shown once its layers fade in)
    // is still held until the curtain is up; then the scene holds what it shows.
    preparedStarted_ = preparing_ != nullptr;
}

void GameManager::StepPreparing() {
    if (!preparing_) return;
    if (!preparedStarted_) {
        // The main thread's share (laying out text) once the curtain covers the screen: the
        // frames of its fade are busy enough.
        if (!canvasTransition || !canvasTransition->cg || canvasTransition->cg->alpha() >= 1.f)
            preparing_->step();
        return;
    }
    if (canvasTransition && canvasTransition->cg && canvasTransition->cg->alpha() > 0) return;
    preparing_.reset();
    preparedStarted_ = false;
}

void GameManager::GoToGame(const std::string& _target) {
    gameTarget = _target;
    Prepare(gameTarget);
    startRoutine(_GoToGame());
}

engine::Routine GameManager::_GoToGame() {
    co_await engine::WaitForSeconds(kSwitchLead);
    if (canvasTransition) canvasTransition->Show();
    if (world().sceneByName("Title")) co_await engine::WaitFor(world().unloadSceneAsync("Title"));
    co_await engine::WaitUntil([this] { return PreparedOrDue(); });
    FinishPreparing();
    engine::AsyncOp load = world().loadSceneAsync(gameTarget);
    co_await engine::WaitFor(load);
    if (load->failed()) {
        // No such game: rather than leave the child on an empty screen, go back to the choice.
        engine::Log::error("GameManager: game '{}' could not be loaded; back to the game select",
                           gameTarget);
        preparing_.reset();
        co_await engine::WaitFor(world().loadSceneAsync("Title"));
        playTime = 0;
        co_await AdvertisementHook([this] { EndAdCallBackAdAtBackToTitle(); });
        co_return;
    }
    co_await AdvertisementHook([this] { EndAdCallBackAdAtGoToGame(); });
}

void GameManager::EndAdCallBackAdAtGoToGame() {
    if (canvasLoading) canvasLoading->Hide();
    if (canvasTransition) canvasTransition->HideWithAnimation(0, nullptr);
    GameStart(gameTarget);
    PreparedSceneStarted();
}

void GameManager::BackToTitle(float _playTime) {
    playTime = _playTime;
    Prepare("Title");
    startRoutine(_BackToTitle());
}

engine::Routine GameManager::_BackToTitle() {
    co_await engine::WaitForSeconds(kSwitchLead);
    if (canvasTransition) canvasTransition->ShowWithAnimation(0, nullptr);
    co_await engine::WaitForSeconds(UguiCanvas::kFadeSeconds);
    std::string game = GetSceneByPrefix("Game");
    if (!game.empty())
        co_await engine::WaitFor(world().unloadSceneAsync(game));
    else
        engine::Log::warn("GameManager: no game scene to leave");
    if (!world().sceneByName("Title")) {
        co_await engine::WaitUntil([this] { return PreparedOrDue(); });
        FinishPreparing();
        co_await engine::WaitFor(world().loadSceneAsync("Title"));
    }
    co_await AdvertisementHook([this] { EndAdCallBackAdAtBackToTitle(); });
}

void GameManager::EndAdCallBackAdAtBackToTitle() {
    if (canvasLoading) canvasLoading->Hide();
    if (canvasTransition) canvasTransition->HideWithAnimation(0, nullptr);
    TitleGameSelectStart(playTime);
    PreparedSceneStarted();
}

void GameManager::ResetGame(const std::string& target) {
    // The scene going shows the pictures the new one starts with: held across, not painted again.
    Prepare(target);
    FinishPreparing();
    startRoutine(_ResetGame(target));
}

engine::Routine GameManager::_ResetGame(std::string target) {
    co_await engine::WaitFor(world().unloadSceneAsync(target));
    co_await engine::WaitFor(world().loadSceneAsync(target));
    GameStart(target);
    PreparedSceneStarted();
}

engine::Routine GameManager::AdvertisementHook(std::function<void()> endAction) {
    auto* client = googleMobileAdsClient.get();
    // With no advertisement ready, the second half runs immediately and the loading layer is never
    // shown.
    if (!client || !client->isReadyInterstitial()) {
        endAction();
        co_return;
    }
    if (canvasLoading) canvasLoading->Show();
    // An advertisement that opens after the client's time-out calls back a second time when
    // it closes; the next screen must still start only once.
    auto done = std::make_shared<bool>(false);
    engine::Ref<GameManager> self(this);
    // Installed before the call below, so the client cannot finish without a callback in place.
    // The actions passed in capture a raw this, which is why self is tested before running them.
    client->CallBackAction = [self, done, endAction] {
        if (*done) {
            engine::Log::warn("GameManager: repeated end of the same advertisement ignored");
            return;
        }
        *done = true;
        if (self) endAction();
    };
    client->callInterstitialAd(kInterstitialDelay);
    // The hold is independent of the callback: the ad is requested for 2 s and the layer comes
    // down at 3 s, or earlier if the callback hides it. Callers therefore must not take the end of
    // this routine as proof that the next screen has started.
    co_await engine::WaitForSecondsRealtime(kLoadingHoldSeconds);
    if (canvasLoading) canvasLoading->Hide();
}

// ---------------------------------------------------------------- switches and helpers

bool GameManager::readSwitch(settings_state& cache, const char* key) {
    // Only the first read goes to the store; afterwards the cache answers, so a change written to
    // the key by other means is not noticed.
    if (cache == settings_state::unknown) {
        // On only for a stored 1; a value of another type reads as the default, on.
        int v = engine::PrefsStore::shared().getInt(key, 1);
        cache = v == 1 ? settings_state::on : settings_state::off;
    }
    return cache == settings_state::on;
}

void GameManager::writeSwitch(settings_state& cache, const char* key, bool value) {
    cache = value ? settings_state::on : settings_state::off;
    auto& prefs = engine::PrefsStore::shared();
    // The stored value is 1 or 0, not the enum's number: off is 2 in memory but 0 in the store.
    prefs.setInt(key, value ? 1 : 0);
    prefs.save();
}

bool GameManager::isMusicOn() {
    return readSwitch(_isMusicOn, prefKeyMusicOn);
}
void GameManager::isMusicOn(bool value) {
    // Changes only what later playBGM calls do; music already playing has to be stopped or muted
    // separately.
    writeSwitch(_isMusicOn, prefKeyMusicOn, value);
}
bool GameManager::isSEOn() {
    return readSwitch(_isSEOn, prefKeySEOn);
}
void GameManager::isSEOn(bool value) {
    writeSwitch(_isSEOn, prefKeySEOn, value);
}

bool GameManager::isJA() {
    return engine::Device::systemLanguage() == "Japanese";
}

std::string GameManager::GetTodayStr() const {
    engine::DateTime today = world().wallClock().localNow();
    today.hour = today.minute = today.second = today.millisecond = 0;
    return engine::WallClock::format(today, dateFormat);
}

bool GameManager::IsToday(const std::string& dateStr) const {
    auto parsed = engine::WallClock::parseExact(dateStr, dateFormat);
    // Text that does not parse, such as an empty date, counts as not today.
    if (!parsed) return false;
    engine::DateTime today = world().wallClock().localNow();
    today.hour = today.minute = today.second = today.millisecond = 0;
    using Days = std::chrono::duration<double, std::ratio<86400>>;
    // Both sides are local midnights, so the same date gives 0 and yesterday about 1. A clock
    // change can make a day 23 or 25 hours long, giving 0.96 or 1.04, hence the half-day window
    // instead of an exact comparison.
    double d = std::chrono::duration_cast<Days>(engine::WallClock::fromLocal(today) -
                                                engine::WallClock::fromLocal(*parsed))
                   .count();
    return -0.5 < d && d < 0.5;
}

// ---------------------------------------------------------------- sound façade

void GameManager::playBGM(const std::string& id, float delay) {
    if (isMusicOn() && soundManager) soundManager->playBGM(id, delay);
}

void GameManager::stopBGM() {
    // Not gated by the music switch, so music can still be stopped after the switch is turned off.
    if (soundManager) soundManager->stopBGM();
}

void GameManager::playSE(const std::string& id, float volume) {
    if (isSEOn() && soundManager) soundManager->playSE(id, volume);
}

void GameManager::playSEDelay(const std::string& id, float delaySec, float volume) {
    // The switch is checked when the sound is requested, not when its delay runs out.
    if (isSEOn() && soundManager) soundManager->playSEDelay(id, delaySec, volume);
}

void GameManager::muteBGM() {
    if (soundManager) soundManager->muteBGM();
}

void GameManager::unmuteBGM() {
    if (soundManager) soundManager->unmuteBGM();
}

}  // namespace Tamsel::Quillo14
