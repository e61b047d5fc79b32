#include "app/ui/GlowthAnimation.h"

#include <memory>
#include <string_view>

#include "app/core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace Tamsel::Quillo14 {

using engine::Ease;
using engine::TransformTweens;
using engine::ui::CanvasGroup;
using engine::ui::UiTweens;

namespace {

CanvasGroup* group(engine::GameObject* obj) {
    return obj ? obj->getComponent<CanvasGroup>() : nullptr;
}
void setAlpha(engine::GameObject* obj, float alpha) {
    if (auto* g = group(obj)) g->setAlpha(alpha);
}
void setScale(engine::GameObject* obj, float s) {
    if (obj) obj->transform().setLocalScale({s, s, s});
}
void glowthAnimPlaySE(const char* id, float delay) {
    auto* gm = GameManager::Instance();
    if (!gm) return;
    if (delay > 0)
        gm->playSEDelay(id, delay, 1);
    else
        gm->playSE(id, 1);
}

}  // namespace

// Looks below inner and gives null for a missing part; the helpers above accept that, so an
// incomplete scene loses only the steps of that part.
engine::GameObject* GlowthAnimation::part(const char* path) const {
    return inner ? inner->gameObject().find(path) : nullptr;
}

void GlowthAnimation::awake() {
    if (mask) mask->gameObject().setActive(false);
}

// Puts back the opening picture each time the object is enabled: the old figure visible at 1.5,
// the grown one transparent with its "c" part at scale 0.
void GlowthAnimation::onEnable() {
    scale = kStartScale;
    defaultFigScale = kDefaultFigScale;
    if (mask) mask->gameObject().setActive(false);
    setAlpha(part("Before"), 1);
    setAlpha(part("After"), 0);
    setScale(part("Before"), defaultFigScale);
    setScale(part("After/c"), 0);
    applyScale();
}

void GlowthAnimation::update() {
    applyScale();
}

void GlowthAnimation::applyScale() {
    // The product stays 1: the content keeps its size while the window grows around it.
    if (mask) mask->transform().setLocalScale({scale, scale, scale});
    // At scale 0.1 the content gets 10, and when the ease overshoots 1 it shrinks a little to
    // match. A scale of 0 is skipped, as it has no reciprocal.
    if (inner && scale != 0) inner->transform().setLocalScale({1 / scale, 1 / scale, 1 / scale});
}

void GlowthAnimation::Animation(int type, std::function<void()> completeHandler) {
    engine::Log::info("AnimationType:{}", type);
    auto done = std::make_shared<std::function<void()>>(std::move(completeHandler));
    auto finish = [done] {
        if (*done) (*done)();
    };
    auto& tm = engine::TweenManager::of(world());
    engine::GameObject* before = part("Before");
    engine::GameObject* c = part("After/c");
    engine::GameObject* d = part("After/d");
    CanvasGroup* beforeCG = group(before);
    CanvasGroup* afterCG = group(part("After"));
    engine::Ref<GlowthAnimation> self(this);

    engine::Sequence seq = tm.sequence();
    seq.appendInterval(1);
    seq.appendCallback([self] {
        if (!self) return;
        if (self->mask) self->mask->gameObject().setActive(true);
        glowthAnimPlaySE("glowth1", 0);
    });
    seq.append(tm.to<float>([self] { return self ? self->scale : 1.f; },
                            [self](float v) {
                                if (self) self->scale = v;
                            },
                            1.f, 1.2f)
                   .setEase(Ease::OutBack));
    if (before)
        seq.join(TransformTweens::scale(before->transform(), defaultFigScale * 1.15f, 0.6f)
                     .setEase(Ease::OutQuad));
    seq.appendInterval(0.8f);
    seq.appendInterval(0);  // the swap starts here, at 3.0 s
    if (c) seq.join(TransformTweens::scale(c->transform(), 0.7f, 0));
    if (beforeCG) seq.join(UiTweens::fade(*beforeCG, 0, 0));
    if (afterCG) seq.join(UiTweens::fade(*afterCG, 1, 0));
    seq.appendCallback([type] { glowthAnimPlaySE(type == 7 ? "glowth3" : "glowth2", 0.4f); });
    if (c) seq.join(TransformTweens::scale(c->transform(), 1, 0.5f));
    if (d) seq.join(TransformTweens::scale(d->transform(), 1, 0.5f));
    if (type != 5 && type != 7) seq.onComplete(finish);
    seq.setTarget(gameObject());
    seq.play();

    if (type == 5) {
        engine::GameObject* d2 = part("After/d2");
        CanvasGroup* d2CG = group(d2);
        if (!d2 || !d2CG) {
            // A scene without its flourish still ends, when the flourish would have.
            tm.delayedCall(5.0f, finish).setTarget(gameObject());
            return;
        }
        auto& rt = engine::ui::RectTransform::of(*d2);
        UiTweens::fade(*d2CG, 0, 0);
        UiTweens::anchorPosY(rt, -20, 0).setRelative();
        engine::Sequence rise = tm.sequence();
        rise.appendInterval(3);
        rise.appendInterval(1);
        rise.append(UiTweens::fade(*d2CG, 1, 1));
        rise.join(UiTweens::anchorPosY(rt, 20, 1).setRelative());
        rise.onComplete(finish);
        rise.setTarget(gameObject());
        rise.play();
    }

    if (type == 7) {
        for (const char* path : {"After/e", "After/e2"}) {
            engine::GameObject* e = part(path);
            CanvasGroup* eCG = group(e);
            if (!e || !eCG) continue;
            UiTweens::fade(*eCG, 0, 0);
            TransformTweens::scale(e->transform(), 0.1f, 0);
            engine::Sequence s = tm.sequence();
            s.appendInterval(3);
            s.append(UiTweens::fade(*eCG, 1, 0.3f));
            s.join(TransformTweens::scale(e->transform(), 1, 0.3f));
            s.append(UiTweens::fade(*eCG, 0, 2));
            s.join(TransformTweens::scale(e->transform(), 1.05f, 2));
            s.setTarget(gameObject());
            // The second one reports the end of the scene.
            if (std::string_view(path) == "After/e2") s.onComplete(finish);
            s.play();
        }
        if (!group(part("After/e2"))) tm.delayedCall(5.3f, finish).setTarget(gameObject());
    }
}

}  // namespace Tamsel::Quillo14
