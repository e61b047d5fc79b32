#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class RectTransform;
}

namespace Tamsel::Helper::Line {

// Press feedback of a button whose press event calls pushButton(): a click sound, a short squash
// of the button with a darkening of its image, and the button's action (`callBack`) either at
// the press or once the squash is over. A second press within `pressTwiceSaveTime` is dropped.
// A marker object (`repeatFadeTransform`) can pulse for as long as it lives.
class ButtonAnimation : public engine::Component {
public:
    static constexpr float kSquashScale = 0.9f;
    static constexpr float kPressedShade = 0.85f;
    static constexpr float kHalfPressSeconds = 0.1f;     // squash (or darken), then back
    static constexpr float kActionPauseSeconds = 0.15f;  // after the squash, before the action
    static constexpr float kPulseAlpha = 0.2f;
    static constexpr float kPulseSeconds = 1.f;

    engine::Ref<engine::ui::RectTransform> rectTransform;
    engine::Ref<engine::ui::RectTransform> repeatFadeTransform;
    engine::Event<> callBack;
    bool callBackOnPush = false;
    int repeatFade = 0;
    bool chageColor = true;
    bool muteBtnSE = false;
    float timer = 0;
    bool buttonPushed = false;
    float pressTwiceSaveTime = 0.5f;
    float defaultScale = 1;

    void pushButton();

    void start() override;
    void update() override;

private:
    // Takes the rect transform and resting scale once (a press may come before the first frame).
    void takeRest();
    bool restTaken_ = false;
};

}  // namespace Tamsel::Helper::Line
