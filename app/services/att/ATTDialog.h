#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace Tamsel::Helper::ATTDialog {

// The pre-prompt shown before the platform's tracking-permission request: a hidden dialog
// (child "ATTDialog") with three alternative frames, one chosen by the remote value
// "TrackingPermissionDialog_type". Lives on the object "CanvasATTDialog" of the title scene.
// On Android nothing opens it; on iOS the title's hook does, and the frames' button asks the
// platform, whose answer is recorded in analytics before the dialog closes.
class ATTDialog : public engine::Component {
public:
    // Title visits that have reached the hook on a device still undecided; saved at once.
    static constexpr const char* prefKeyATTDialogTitleCount = "prefKeyATTDialogTitleCount";

    bool TrackingPermissionDialog_on() const;
    int64_t TrackingPermissionDialog_type() const;
    int64_t TrackingPermissionDialog_startCount() const;

    static bool isJA();
    void DispATT();
    void ShowDialog(int type);
    void HideDialog();
    void ATTCallBack(int status);
    void LogEventATTDialogCallback(int status);
    void SetUserPropertyATTStatus(int status);
    void SetUserPropertyIOSVersion(float version);
    void ActionButton();

    // The title's hook at the end of each of its start-up chains. Where the platform has a
    // tracking prompt and the remote switch is on, the pre-prompt opens on the
    // TrackingPermissionDialog_startCount-th visit that finds the decision still open (and on
    // every later one until it is made). Elsewhere it does nothing.
    void TitleHook();
    // Whether "ATTDialog" is shown.
    bool IsShown() const;

    void awake() override;

private:
    engine::GameObject* dialog() const;
    bool waiting_ = false;  // asked the platform, its answer not yet in
};

}  // namespace Tamsel::Helper::ATTDialog
