#pragma once
#include "app/ui/EventWithBool.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/IPointerDownHandler.h"
#include "engine/tween/Sequence.h"

namespace engine::ui {
class CanvasGroup;
class RectTransform;
}  // namespace engine::ui

namespace Tamsel::Quillo14 {

// An on/off switch: a knob sliding over an "on" background. It reacts on press (not release) to
// the primary pointer; a user change clicks, slides over 0.1 s of unscaled time and raises
// onChange, a change from code snaps without either.
class UguiBtnToggle : public engine::Component, public engine::IPointerDownHandler {
public:
    static constexpr float kOnX = 30;
    static constexpr float kOffX = -30;
    static constexpr float kSlideSeconds = 0.1f;

    engine::Ref<engine::ui::RectTransform> handleRT;  // child "Handle"
    engine::Ref<engine::ui::CanvasGroup> bgOnCG;      // child "ToggleOn"
    EventWithBool onChange;
    bool isOn = true;

    void awake() override;
    void start() override {}
    void update() override {}

    void ToOn(bool animation);
    void ToOff(bool animation);
    void ChangeToOn() { ToOn(true); }
    void ChangeToOff() { ToOff(true); }
    void Toggle();
    void onPointerDown(engine::PointerEventData& eventData) override;
    void PlayBtnSound();

private:
    void moveTo(bool on, bool animation);
    engine::Sequence seq_;
};

}  // namespace Tamsel::Quillo14
