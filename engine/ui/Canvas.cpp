#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Canvas::awake() {
    refresh();
}

void Canvas::setRenderMode(RenderMode m) {
    renderMode_ = m;
    refresh();
}

void Canvas::setWorldCamera(Camera* cam) {
    camera_ = cam;
    refresh();
}

void Canvas::setSortingOrder(int order) {
    if (order != sortingOrder_) world().noteChange();
    sortingOrder_ = order;
}

void Canvas::setOverrideSorting(bool on) {
    if (on != overrideSorting_) world().noteChange();
    overrideSorting_ = on;
}

void Canvas::setPlaneDistance(float d) {
    planeDistance_ = d;
    refresh();
}

void Canvas::setScaleFactor(float f) {
    // size() and screenToCanvas() divide by the factor, so zero or a negative value becomes 1.
    scaleFactor_ = f > 0 ? f : 1.f;
    refresh();
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode_ != RenderMode::ScreenSpaceCamera) return nullptr;
    return root->camera_.get();
}

bool Canvas::isRootCanvas() const {
    return rootCanvas() == this;
}

const Canvas* Canvas::rootCanvas() const {
    const uint64_t version = world().structureVersion();
    if (root_ && rootVersion_ == version) return root_;
    const Canvas* root = this;
    for (GameObject* g = gameObject().parent(); g; g = g->parent())
        if (auto* c = g->getComponent<Canvas>(); c && c->enabled()) root = c;
    root_ = root;
    rootVersion_ = version;
    return root;
}

Canvas* Canvas::rootCanvas() {
    return const_cast<Canvas*>(static_cast<const Canvas*>(this)->rootCanvas());
}

const Canvas* Canvas::sortingCanvas() const {
    if (overrideSorting_) return this;
    for (GameObject* g = gameObject().parent(); g; g = g->parent())
        if (auto* c = g->getComponent<Canvas>(); c && c->enabled())
            if (c->overrideSorting_ || c->isRootCanvas()) return c;
    return this;
}

Vec2 Canvas::pixelSize() const {
    const Canvas* root = rootCanvas();
    // Does not depend on the scale factor, since scaleFactor() passes this size to the scaler.
    if (Camera* cam = root->eventCamera())
        return {static_cast<float>(cam->pixelWidth()), static_cast<float>(cam->pixelHeight())};
    if (auto* rs = world().system<RenderSystem>())
        return {static_cast<float>(rs->screenWidth()), static_cast<float>(rs->screenHeight())};
    return {1080, 1920};  // the design's screen when nothing renders
}

const CanvasScaler* Canvas::scaler() const {
    const uint64_t version = world().structureVersion();
    if (scalerVersion_ != version) {
        scaler_ = gameObject().getComponent<CanvasScaler>();
        scalerVersion_ = version;
    }
    return scaler_.get();
}

RectTransform& Canvas::rect() {
    const uint64_t version = world().structureVersion();
    if (rectVersion_ != version || !rect_) {
        rect_ = &RectTransform::of(gameObject());
        rectVersion_ = version;
    }
    return *rect_;
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    if (auto* s = root->scaler(); s && s->enabled() && !s->destroyRequested())
        return s->scaleFactorFor(root->pixelSize());
    return root->scaleFactor_;
}

Vec2 Canvas::size() const {
    // A 1080 x 1920 target at factor 0.5 gives a canvas of 2160 x 3840 units.
    return pixelSize() / scaleFactor();
}

Vec2 Canvas::canvasToScreen(Vec2 p) const {
    // At factor 2 on a 1080 x 1920 target, (100, 0) maps to (100 * 2 + 540, 960) = (740, 960).
    // screenToCanvas() undoes the steps in reverse order.
    return p * scaleFactor() + pixelSize() / 2;
}

Vec2 Canvas::screenToCanvas(Vec2 s) const {
    return (s - pixelSize() / 2) / scaleFactor();
}

Affine2 Canvas::canvasToPixels(int targetWidth, int targetHeight) const {
    Vec2 px = pixelSize();
    float sf = scaleFactor();
    // Stretches the result when the target differs from pixelSize(). For 1080 x 1920 pixels,
    // factor 2 and a 540 x 960 target, both ratios are 0.5, so (100, 100) lands at (270 + 100, 480
    // - 100) = (370, 380). The negative y scale turns the axis downward.
    float kx = px.x > 0 ? targetWidth / px.x : 1.f;
    float ky = px.y > 0 ? targetHeight / px.y : 1.f;
    return {sf * kx, 0, 0, -sf * ky, targetWidth / 2.f, targetHeight / 2.f};
}

void Canvas::refresh() {
    Canvas* root = rootCanvas();
    if (root != this) {
        root->refresh();
        return;
    }
    RectTransform& rt = rect();
    rt.anchorMin_ = rt.anchorMax_ = rt.pivot_ = {0.5f, 0.5f};
    rt.anchoredPosition_ = {};
    rt.sizeDelta_ = size();

    // The canvas object sits where its camera sees it, so world positions of UI objects are
    // points of that camera's world (screen pixels for overlay canvases).
    float sf = scaleFactor();
    Vec2 px = pixelSize();
    Transform& t = gameObject().transform();
    if (Camera* cam = eventCamera()) {
        Vec3 centre = cam->screenToWorldPoint({px.x / 2, px.y / 2, planeDistance_});
        float s = cam->pixelsPerUnit() > 0 ? sf / cam->pixelsPerUnit() : sf;
        t.setPosition(centre);
        t.setLocalScale({s, s, 1});
        t.setRotationZ(cam->transform().rotationZ());
    } else {
        t.setPosition({px.x / 2, px.y / 2, 0});
        t.setLocalScale({sf, sf, 1});
        t.setRotationZ(0);
    }
    const LaidOut now{world().structureVersion(), rt.sizeDelta_, t.localScale().xy(), t.position(),
                      t.rotationZ()};
    if (now == laidOut_) return;  // every rect below is where the last walk put it
    rt.applyLayout(true);
    laidOut_ = now;
}

}  // namespace engine::ui
