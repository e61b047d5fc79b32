#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/IPointerClickHandler.h"
#include "engine/input/IPointerDownHandler.h"
#include "engine/input/IPointerUpHandler.h"

namespace engine::ui {

class Graphic;

enum class ButtonTransition { None, ColorTint };

// A pressable UI element. onClick is raised on a click (the primary pointer released over the
// object it pressed) while the button is active, enabled, interactable and every canvas group
// above it is interactable. With the colour-tint transition the target graphic (by default the
// graphic on the same object) is tinted while pressed and while not interactable.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    Event<> onClick;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // interactable and allowed by the canvas groups.
    bool isInteractable() const;

    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* g);
    ButtonTransition transition() const { return transition_; }
    void setTransition(ButtonTransition t);
    Color normalColor = Color::white();
    Color pressedColor = Color::rgb(200, 200, 200);
    Color disabledColor = Color::rgb(200, 200, 200, 128);

    void onPointerDown(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    void onPointerClick(PointerEventData& e) override;

    void start() override;
    void lateUpdate() override;
    void onDisable() override;

private:
    void applyTint();

    bool interactable_ = true;
    bool pressed_ = false;
    ButtonTransition transition_ = ButtonTransition::ColorTint;
    Ref<Graphic> target_;
    bool targetSet_ = false;
};

}  // namespace engine::ui
