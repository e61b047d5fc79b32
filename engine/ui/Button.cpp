/*
 * Turns primary-pointer events into a pressed state and onClick, and shows the state as a tint on
 * the target graphic. State changes end in applyTint(), which works the colour out afresh from the
 * current flags, so repeating it is harmless.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void Button::setInteractable(bool on) {
    interactable_ = on;
    // Otherwise a button switched off while held would look pressed when switched on again.
    if (!on) pressed_ = false;
    applyTint();
}

bool Button::isInteractable() const {
    return interactable_ && CanvasGroup::groupsAllowInteraction(gameObject());
}

Graphic* Button::targetGraphic() const {
    // Once a target has been set, even null, the graphic on the same object is no longer looked
    // up.
    if (targetSet_) return target_.get();
    return gameObject().getComponent<Graphic>();
}

void Button::setTargetGraphic(Graphic* g) {
    // Must run before target_ changes, while targetGraphic() still finds the old one, which would
    // otherwise keep its last tint.
    if (Graphic* old = targetGraphic(); old && old != g) old->setTintColor(Color::white());
    target_ = g;
    targetSet_ = true;
    applyTint();
}

void Button::setTransition(ButtonTransition t) {
    transition_ = t;
    if (t == ButtonTransition::None) {
        // applyTint() does nothing without the colour tint, so the tint is cleared here.
        if (Graphic* g = targetGraphic()) g->setTintColor(Color::white());
    } else {
        applyTint();
    }
}

void Button::onPointerDown(PointerEventData& e) {
    if (!e.isPrimary() || !isActiveAndEnabled() || !isInteractable()) return;
    pressed_ = true;
    applyTint();
}

void Button::onPointerUp(PointerEventData& e) {
    // Unlike a press, a release is accepted while not interactable, so pressed_ cannot stick when
    // a group blocks the button mid-press.
    if (!e.isPrimary()) return;
    pressed_ = false;
    applyTint();
}

void Button::onPointerClick(PointerEventData& e) {
    if (!e.isPrimary() || !isActiveAndEnabled() || !isInteractable()) return;
    onClick.raise();
}

void Button::start() {
    applyTint();
}

// Canvas groups above can change at any time; the look follows them once a frame.
void Button::lateUpdate() {
    applyTint();
}

void Button::onDisable() {
    pressed_ = false;
    if (Graphic* g = targetGraphic(); g && transition_ == ButtonTransition::ColorTint)
        g->setTintColor(Color::white());
}

void Button::applyTint() {
    if (transition_ != ButtonTransition::ColorTint) return;
    Graphic* g = targetGraphic();
    if (!g) return;
    // Tested before pressed_, which can still be true when a canvas group switches the button off.
    if (!isInteractable())
        g->setTintColor(disabledColor);
    else
        g->setTintColor(pressed_ ? pressedColor : normalColor);
}

}  // namespace engine::ui
