#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Canvas;
}

namespace Tamsel::Quillo14 {

class ParentalGate;
class UguiCanvas;

// Drives the title scene: the title screen and the game-select screen, the panels opened from
// them (settings, album, social links, announcement) and the link to the maker's other apps.
// The manager finds it on the root object "TitleController" and calls TitleStart() after
// start-up, or TitleGameSelectStart(playTime) on every return from a game. The scene is built
// anew for every visit, so nothing here outlives it; what lasts is in the preferences store.
class TitleController : public engine::Component {
public:
    // Switching between the title and the game select, the next screen fades in as the last one
    // fades out (no lead: with the fades' ease, the two never both fall below half), so no
    // moment shows only the sky between them.
    static constexpr float kCrossFadeLead = 0.f;
    // The more-apps link: the maker's home page followed by this.
    static constexpr const char* kMoreAppsQuery =
        "?utm_source=app&utm_campaign=bnr&utm_medium=qu14and";
    // The announcement is considered only this early in a run (seconds).
    static constexpr double kCommonDialogSeconds = 30;
    // Longest announcement document read.
    static constexpr size_t kMaxCommonDialogBytes = 64 * 1024;

    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<engine::ui::Canvas> canvasLine;          // carries the LineController
    engine::Ref<engine::ui::Canvas> canvasReviewDialog;  // the review request, when it exists
    engine::Ref<engine::ui::Canvas> commonDialog;        // carries the CommonDialog
    engine::Ref<UguiCanvas> canvasTitle;                 // a UguiCanvasTitle
    engine::Ref<UguiCanvas> canvasGameSelect;
    engine::Ref<UguiCanvas> canvasSettings;   // a UguiCanvasSettings
    engine::Ref<UguiCanvas> canvasHighlight;  // a UguiCanvasHighlight
    engine::Ref<UguiCanvas> canvasGlowth;     // the growth animation, when it exists
    std::vector<engine::Ref<engine::GameObject>> GameSelectGlowthes;
    // The adult check in front of every way out of the app.
    engine::Ref<ParentalGate> parentalGate;

    void awake() override;
    void start() override;
    void update() override;

    void TitleStart();
    void TitleGameSelectStart(float playTime);

    void ActionStart();
    void ActionBack();
    void ActionMoreApps();
    void ActionLine();
    void ActionLineClose();
    void ActionSettings();
    void ActionSettingsClose();
    void ActionHighlight();
    void ActionHighlightClose();
    void ActionSelectGame(const std::string& target);
    void SettingHandlerOnChangeMusicMode(bool val);
    void SettingHandlerOnChangeSEMode(bool val);
    void CommonDialogClosed() {}

    // The device's back key: closes the topmost panel, else leaves the game select for the
    // title screen; on the title screen, and while the growth plays, it does nothing, except
    // on the title screen in full screen, where it asks for the parental gate and then quits.
    void ActionBackKey();

    // ---- the daily growth (TitleControllerGlowth.cpp)
    // The longest play time one return may hand over (seconds); beyond it, or NaN or negative,
    // the hand-over counts as nothing.
    static constexpr float kMaxPlayTime = 24 * 60 * 60;
    void CheckAndSetGlowthesPrefs();
    void SetGameSelectGlowthes();
    bool JudgeGlowth(float playTime);
    void CanvasGlowthOnClose();
    // The stored stage, always one of 0 … glowthTimes.size().
    static int StoredGlowthLevel();
    // The stage a return with `playTime` would grow to today (0: none), as CheckAndSetGlowthesPrefs
    // and JudgeGlowth would find it, changing nothing (the title paints that stage ahead).
    static int GlowthStageAfter(float playTime);
    // The stage the game select shows once a return with `playTime` is taken.
    static int GameSelectStageAfter(float playTime);

    // ---- the review request (TitleControllerReview.cpp)
    static constexpr const char* prefKeyHowManyGames = "HOWMANYGAMES";
    static constexpr const char* prefKeyNeverReview = "NEVERDISPREVIEWREQUESTDIALOG";
    static constexpr const char* prefKeyReviewLater = "HOWMANYREVIEWREQUESTLATER";
    static constexpr const char* prefKeyLastCallReviewDate = "LASTCALLREVIEWDATE";
    static constexpr const char* reviewDateFormat = "yyyyMMddHHmmss";
    static constexpr const char* kStoreAddress = "market://details?id=com.tamsel.android.quillo14";
    void ReviewDialog();
    // Whether this visit's ReviewDialog() would open the request (nothing is stored): the title
    // paints the dialog's pictures ahead then.
    bool ReviewDialogDue();
    // The same for a visit to come (a switch back to the title paints ahead with it).
    static bool ReviewDialogDueIn(engine::World& world);
    void ReviewRequestDialogOpen();
    void CallReviewDialog() { ReviewRequestDialogOpen(); }
    // Asks for the adult check; the yes is recorded (and the store page opened) only once
    // it is passed.
    void actionReviewRequestYes();
    void actionReviewRequestLater();
    bool reviewDialogOpen() const;

    // Runs `then` once a grown-up has passed the check (at once when the check is off).
    void PassParentalGate(std::function<void()> then);
    // The address the more-apps button opens (empty when the build has no home page).
    static std::string MoreAppsAddress();

    enum class Screen { None, Title, GameSelect, Switching, Leaving };
    Screen screen() const { return screen_; }
    bool settingsOpen() const { return settingsOpen_; }
    bool highlightOpen() const { return highlightOpen_; }
    // The growth layer is up: from the step taken until its close.
    bool glowthShowing() const { return glowthShowing_; }

private:
    // The album button only when there are pictures.
    void SetAlbumButton();
    void ShowCommonDialogIfAny();
    // The tracking-permission pre-prompt's object, looked up at the moments it may be needed.
    engine::GameObject* TrackingPermissionHook();
    bool lineOpen() const;
    // The yes, once a grown-up has confirmed it.
    void ReviewRequestAgreed();
    // Listens to the growth canvas's close (TitleControllerGlowth.cpp).
    void WireGlowthCanvas();

    Screen screen_ = Screen::None;
    bool settingsOpen_ = false;
    bool highlightOpen_ = false;
    bool glowthShowing_ = false;
};

}  // namespace Tamsel::Quillo14
