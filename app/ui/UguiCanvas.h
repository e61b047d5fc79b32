#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Canvas;
class CanvasGroup;
class GraphicRaycaster;
}  // namespace engine::ui

namespace Tamsel::Quillo14 {

// A full-screen UI layer: shown or hidden at once or with a 0.6 s fade. Its visibility lives in
// the canvas group's alpha; it takes input exactly while its graphic raycaster is enabled.
// The object must carry a Canvas, a CanvasGroup and a GraphicRaycaster.
class UguiCanvas : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.6f;

    // true: the layer starts hidden; false: it starts shown.
    bool hideOnAwake = false;
    engine::Ref<engine::ui::Canvas> c;
    engine::Ref<engine::ui::CanvasGroup> cg;
    engine::Ref<engine::ui::GraphicRaycaster> gr;

    void awake() override;
    void start() override {}
    void update() override {}

    // Fades in; input is taken at once, while still fading. completeHandler may be empty.
    virtual void ShowWithAnimation(float delay, std::function<void()> completeHandler);
    // Fades out; input stops before the fade begins.
    virtual void HideWithAnimation(float delay, std::function<void()> completeHandler);
    virtual void Show();
    virtual void Hide();

    // The layer rests fully shown: alpha 1, interactable, raycaster on.
    bool IsShown() const;
};

}  // namespace Tamsel::Quillo14
