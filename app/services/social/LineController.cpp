/*
 * Shows and hides the panel's own object and routes each outgoing button through one private
 * method, which either runs the action at once or gives it to the gate.
 */
#include "app/services/social/LineController.h"

#include "app/services/social/LinePlatformUtility.h"
#include "engine/core/GameObject.h"

namespace Tamsel::Helper::Line {

void LineController::ActionOpen() {
    gameObject().setActive(true);
}

void LineController::ActionClose() {
    gameObject().setActive(false);
}

// Once the action is moved into the gate, the gate alone decides whether and when it runs. The
// actions passed in capture nothing, so a delayed one does not depend on this panel.
void LineController::guarded(std::function<void()> action) {
    if (gate)
        gate(std::move(action));
    else
        action();
}

void LineController::ActionLineSend() {
    guarded([] { LinePlatformUtility::KickLineSend(); });
}
void LineController::ActionCopySentence() {
    guarded([] { LinePlatformUtility::KickCopySentence(); });
}
void LineController::ActionLineAddFriend() {
    guarded([] { LinePlatformUtility::KickLineAddFriend(); });
}
void LineController::ActionTwitterFollow() {
    guarded([] { LinePlatformUtility::KickTwitterFollow(); });
}
void LineController::ActionFaceBookFollow() {
    guarded([] { LinePlatformUtility::KickFaceBookFollow(); });
}
void LineController::ActionInstagramFollow() {
    guarded([] { LinePlatformUtility::KickInstagramFollow(); });
}

// Not gated, because it only asks a question.
bool LineController::isLineReady() {
    return LinePlatformUtility::isLineReady();
}

}  // namespace Tamsel::Helper::Line
