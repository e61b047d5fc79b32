/*
 * Opens the tracking pre-prompt at the right title visit and carries the answer to analytics.
 * awake() gives the language to the adjusters and hides the dialog. TitleHook() counts the visit
 * and, once enough have been counted, opens a frame through DispATT() and ShowDialog(). The
 * frame's button runs ActionButton(), whose request comes back through ATTCallBack(), which
 * reports the status and hides the dialog. Without the remote-config singleton the compiled-in
 * defaults apply; without the analytics singleton nothing is reported.
 */
#include "app/services/att/ATTDialog.h"

#include <algorithm>
#include <limits>

#include "app/core/GameManager.h"
#include "app/services/analytics/FirebaseAnalyticsUtility.h"
#include "app/services/att/ATTPlatformUtility.h"
#include "app/services/att/UguiImageAdjuster.h"
#include "app/services/att/UguiTextAdjuster.h"
#include "app/services/remote_config/FirebaseRemoteConfigVariables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/device/Device.h"
#include "engine/storage/PrefsStore.h"
#include "engine/ui/CanvasGroup.h"

namespace Tamsel::Helper::ATTDialog {

using Firebase::FirebaseAnalyticsUtility;
using Firebase::FirebaseRemoteConfigVariables;

namespace {

// The language flag goes to every adjuster before any of them has had its first frame.
struct Adjusted {
    const char* path;
    bool image;
};
// An adjuster missing from this table keeps isJA at false and so applies its English form even on
// a Japanese device.
constexpr Adjusted kAdjusted[] = {
    {"ATTDialog/Frame/Title", false},        {"ATTDialog/Frame/Caption", false},
    {"ATTDialog/Frame/Button/Text", false},  {"ATTDialog/Frame2/Upper/Title", false},
    {"ATTDialog/Frame2/Upper/Fig", true},    {"ATTDialog/Frame2/Caption", false},
    {"ATTDialog/Frame2/Button/Text", false}, {"ATTDialog/Frame3/Upper/Title", false},
    {"ATTDialog/Frame3/Upper/Fig", true},    {"ATTDialog/Frame3/Caption", false},
    {"ATTDialog/Frame3/Button/Text", false},
};

// Hides a frame through its canvas group and leaves the object active. The three settings change
// together: a transparent frame that still blocked raycasts would take the taps meant for the
// visible one.
void SetFrame(engine::GameObject* frame, bool on) {
    if (!frame) return;
    auto* cg = frame->getComponent<engine::ui::CanvasGroup>();
    if (!cg) return;
    cg->setAlpha(on ? 1.f : 0.f);
    cg->setInteractable(on);
    cg->setBlocksRaycasts(on);
}

}  // namespace

bool ATTDialog::TrackingPermissionDialog_on() const {
    auto* rc = FirebaseRemoteConfigVariables::Instance();
    return rc ? rc->TrackingPermissionDialog_on()
              : FirebaseRemoteConfigVariables::DEFAULT_TrackingPermissionDialog_on;
}

int64_t ATTDialog::TrackingPermissionDialog_type() const {
    auto* rc = FirebaseRemoteConfigVariables::Instance();
    return rc ? rc->TrackingPermissionDialog_type()
              : FirebaseRemoteConfigVariables::DEFAULT_TrackingPermissionDialog_type;
}

int64_t ATTDialog::TrackingPermissionDialog_startCount() const {
    auto* rc = FirebaseRemoteConfigVariables::Instance();
    return rc ? rc->TrackingPermissionDialog_startCount()
              : FirebaseRemoteConfigVariables::DEFAULT_TrackingPermissionDialog_startCount;
}

bool ATTDialog::isJA() {
    return engine::Device::systemLanguage() == "Japanese";
}

engine::GameObject* ATTDialog::dialog() const {
    return gameObject().find("ATTDialog");
}

void ATTDialog::awake() {
    const bool ja = isJA();
    for (const Adjusted& a : kAdjusted) {
        engine::GameObject* obj = gameObject().find(a.path);
        if (!obj) continue;
        if (a.image) {
            if (auto* adj = obj->getComponent<UguiImageAdjuster>()) adj->isJA = ja;
        } else if (auto* adj = obj->getComponent<UguiTextAdjuster>()) {
            adj->isJA = ja;
        }
    }
    // A dialog left active in the scene is closed here, so that it appears only on request.
    if (auto* d = dialog(); d && d->activeSelf()) d->setActive(false);
    if (ATTPlatformUtility::HasTrackingPrompt())
        SetUserPropertyIOSVersion(ATTPlatformUtility::IOSVersion());
}

// The range is checked on the 64-bit value, before the cast to int could shorten it. A type of 0
// or 4 opens nothing.
void ATTDialog::DispATT() {
    const int64_t type = TrackingPermissionDialog_type();
    if (type >= 1 && type <= 3) ShowDialog(static_cast<int>(type));
}

// Exactly one frame is switched on: type 2 gives Frame2, type 3 gives Frame3, and any other
// number, when called directly, gives Frame.
void ATTDialog::ShowDialog(int type) {
    engine::GameObject* d = dialog();
    if (!d) return;
    d->setActive(true);
    SetFrame(d->find("Frame"), type != 2 && type != 3);
    SetFrame(d->find("Frame2"), type == 2);
    SetFrame(d->find("Frame3"), type == 3);
}

void ATTDialog::HideDialog() {
    if (auto* d = dialog()) d->setActive(false);
}

bool ATTDialog::IsShown() const {
    auto* d = dialog();
    return d && d->activeSelf();
}

// The dialog closes whatever the status is, a refusal included.
void ATTDialog::ATTCallBack(int status) {
    engine::Log::info("CallBackStatus: {}", status);
    SetUserPropertyATTStatus(status);
    LogEventATTDialogCallback(status);
    HideDialog();
}

void ATTDialog::LogEventATTDialogCallback(int status) {
    if (auto* a = FirebaseAnalyticsUtility::Instance()) a->LogEventATTDialogCallback(status);
}

void ATTDialog::SetUserPropertyATTStatus(int status) {
    if (auto* a = FirebaseAnalyticsUtility::Instance()) a->SetUserPropertyATTStatus(status);
}

void ATTDialog::SetUserPropertyIOSVersion(float version) {
    if (auto* a = FirebaseAnalyticsUtility::Instance()) a->SetUserPropertyIOSVersion(version);
}

void ATTDialog::ActionButton() {
    if (!ATTPlatformUtility::HasTrackingPrompt() || waiting_) return;
    if (auto* gm = Quillo14::GameManager::Instance()) gm->playSE("button", 1);
    // Set before the request goes out, so further taps are ignored until the answer clears it.
    waiting_ = true;
    // The component may be gone when the answer arrives; the Ref then yields null and the answer
    // is dropped.
    engine::Ref<ATTDialog> self(this);
    ATTPlatformUtility::RequestAuthorization(world(), [self](int status) {
        if (auto* me = self.get()) {
            me->waiting_ = false;
            me->ATTCallBack(status);
        }
    });
}

void ATTDialog::TitleHook() {
    if (!ATTPlatformUtility::HasTrackingPrompt() || !TrackingPermissionDialog_on()) return;
    // A decided status or an already open dialog ends here, before the visit is counted.
    if (ATTPlatformUtility::GetStatus() != 0 || IsShown()) return;
    auto& prefs = engine::PrefsStore::shared();
    const int stored = std::max(prefs.getInt(prefKeyATTDialogTitleCount, 0), 0);
    // A negative stored count was raised to 0 above, and the count stops at the largest int
    // instead of overflowing.
    const int visits = stored < std::numeric_limits<int>::max() ? stored + 1 : stored;
    prefs.setInt(prefKeyATTDialogTitleCount, visits);
    prefs.save();
    // With a start count of 3, stored values 0 and 1 become 1 and 2 and open nothing; stored 2
    // becomes 3 and opens the dialog. A start count of 0 or less opens it on the first counted
    // visit.
    if (visits >= TrackingPermissionDialog_startCount()) DispATT();
}

}  // namespace Tamsel::Helper::ATTDialog
