/*
 * Builds tweens that each drive one property of a UI component. The public functions differ only
 * in the getter and setter they pass to make(), which guards both with a Ref, hands them to the
 * tween manager of the component's world and ties the tween to the component's object. No start
 * value is passed, only the getter that can supply it.
 */
#include "engine/ui/UiTweens.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// Getter and setter go through a Ref: they read a neutral value and write nothing once the
// component is gone, even while its object (the tween's target) lives on.
template <class T, class C, class Get, class Set>
Tween make(C& comp, Get get, Set set, T to, float duration) {
    Ref<C> ref(&comp);
    return TweenManager::of(comp.world())
        .template to<T>([ref, get]() -> T { return ref ? get(*ref) : T{}; },
                        [ref, set](T v) {
                            if (ref) set(*ref, v);
                        },
                        to, duration)
        .setTarget(comp.gameObject());
}

}  // namespace

Tween UiTweens::fade(CanvasGroup& group, float to, float duration) {
    return make<float>(
        group, [](CanvasGroup& g) { return g.alpha(); },
        [](CanvasGroup& g, float a) { g.setAlpha(a); }, to, duration);
}

Tween UiTweens::fade(Graphic& graphic, float to, float duration) {
    return make<float>(
        graphic, [](Graphic& g) { return g.color().a; },
        [](Graphic& g, float a) {
            // Reads the colour anew at each step and replaces only its alpha, so a tint set by
            // other code during the fade is kept.
            Color c = g.color();
            c.a = a;
            g.setColor(c);
        },
        to, duration);
}

// The setter writes alpha as well, so if a fade runs on the same graphic, whichever steps last
// decides the alpha.
Tween UiTweens::color(Graphic& graphic, Color to, float duration) {
    return make<Color>(
        graphic, [](Graphic& g) { return g.color(); }, [](Graphic& g, Color c) { g.setColor(c); },
        to, duration);
}

Tween UiTweens::anchorPos(RectTransform& rt, Vec2 to, float duration) {
    return make<Vec2>(
        rt, [](RectTransform& r) { return r.anchoredPosition(); },
        [](RectTransform& r, Vec2 v) { r.setAnchoredPosition(v); }, to, duration);
}

Tween UiTweens::anchorPosX(RectTransform& rt, float x, float duration) {
    return make<float>(
        rt, [](RectTransform& r) { return r.anchoredPosition().x; },
        [](RectTransform& r, float v) {
            // Takes y from the rect at each step, not from the start, so an anchorPosY tween can
            // run on the same rect without either undoing the other.
            r.setAnchoredPosition({v, r.anchoredPosition().y});
        },
        x, duration);
}

Tween UiTweens::anchorPosY(RectTransform& rt, float y, float duration) {
    return make<float>(
        rt, [](RectTransform& r) { return r.anchoredPosition().y; },
        [](RectTransform& r, float v) {
            r.setAnchoredPosition({r.anchoredPosition().x, v});
        },
        y, duration);
}

}  // namespace engine::ui
