#pragma once
#include <functional>

#include "app/ui/EventWithBool.h"
#include "app/ui/UguiCanvas.h"
#include "engine/core/Event.h"
#include "engine/tween/Sequence.h"

namespace engine::ui {
class RectTransform;
}

namespace Tamsel::Quillo14 {

class UguiBtnToggle;

// The settings layer: the music and sound-effect switches and a credits page the panel turns
// over to. Its frame drops in from above; switch changes and the close request go out as events
// and the owner applies them.
class UguiCanvasSettings : public UguiCanvas {
public:
    static constexpr float kFrameRestY = -7.2f;
    static constexpr float kFrameAboveY = 150;
    static constexpr float kMoveSeconds = 0.3f;
    static constexpr float kHideFadeSeconds = 0.2f;

    engine::Event<> OnClose;
    EventWithBool OnChangeMusicMode;
    EventWithBool OnChangeSEMode;
    engine::Ref<UguiBtnToggle> toggleMusic;
    engine::Ref<UguiBtnToggle> toggleSe;
    engine::Ref<engine::ui::RectTransform> settingFrameRT;  // "Settings/FitArea/Frame"
    engine::Ref<engine::ui::RectTransform> creditFrameRT;   // "Credit/FitArea/Frame"
    engine::Ref<engine::ui::CanvasGroup> settingCG;         // "Settings"
    engine::Ref<engine::ui::CanvasGroup> creditCG;          // "Credit"
    engine::Ref<engine::ui::CanvasGroup> settingFrameCG;
    engine::Ref<engine::ui::CanvasGroup> creditFrameCG;

    void awake() override;
    void start() override {}

    // Both switches to these states, silently.
    void SetParameter(bool music, bool se);
    void OnChangeToggleMusicButton(bool val) { OnChangeMusicMode.raise(val); }
    void OnChangeToggleSEButton(bool val) { OnChangeSEMode.raise(val); }

    void ShowWithAnimation(float delay, std::function<void()> completeHandler) override;
    void HideWithAnimation(float delay, std::function<void()> completeHandler) override;

    void ActionClose();
    void ActionCreditOpen();
    // The credits page is the one showing.
    bool CreditShown() const;

private:
    void setPage(bool credit);
    // The frames' exit, stopped when the layer is opened again before it ends.
    engine::Sequence creditHide_, settingHide_;
    engine::Sequence show_;  // and the entrance, stopped by an exit
};

}  // namespace Tamsel::Quillo14
