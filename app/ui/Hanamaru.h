#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class ClipPlayer;
}
namespace engine::ui {
class CanvasGroup;
class RawImage;
class RectTransform;
}  // namespace engine::ui

namespace Tamsel::Quillo14 {

// The large well-done mark: a short clip played into a raw image that shows up 0.2 s after the
// clip starts, so the first frames are ready when the child sees it.
class Hanamaru : public engine::Component {
public:
    static constexpr float kRevealDelay = 0.2f;

    // Set by the scene.
    engine::Ref<engine::ClipPlayer> videoPlayer;
    engine::Ref<engine::ui::RawImage> hanamaruRawImage;  // disabled until revealed
    // Parts of the authored mark; nothing here changes them.
    engine::Ref<engine::ui::CanvasGroup> flareCG;
    engine::Ref<engine::ui::CanvasGroup> textCG;
    engine::Ref<engine::ui::RectTransform> flareRT;
    engine::Ref<engine::ui::RectTransform> textRT;

    // Makes the clip ready ahead of playback.
    void Prepare();
    // Starts the clip and reveals it after kRevealDelay; returns at once.
    void PlayEffect();
    // Stops the clip; the mark stays shown.
    void Stop();

private:
    engine::Routine _PlayEffect();
};

}  // namespace Tamsel::Quillo14
