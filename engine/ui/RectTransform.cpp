#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

namespace {

Affine2 localAffine(const Transform& t) {
    Vec3 p = t.localPosition();
    Vec3 s = t.localScale();
    return Affine2::translate(p.x, p.y) * Affine2::rotate(t.localEulerAngles().z) *
           Affine2::scale(s.x, s.y);
}

Vec2 mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace

RectTransform& RectTransform::of(GameObject& obj) {
    if (auto* rt = obj.getComponent<RectTransform>()) return *rt;
    return *obj.addComponent<RectTransform>();
}

void RectTransform::awake() {
    applyLayout(false);
}

Vec2 RectTransform::anchoredPosition() const {
    adoptTransformMove();
    return anchoredPosition_;
}

void RectTransform::setAnchorMin(Vec2 v) {
    anchorMin_ = v;
    changed(true);
}

void RectTransform::setAnchorMax(Vec2 v) {
    anchorMax_ = v;
    changed(true);
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    changed(true);
}

void RectTransform::setPivot(Vec2 v) {
    pivot_ = v;
    changed(true);
}

void RectTransform::setAnchoredPosition(Vec2 v) {
    // Takes in an outside move first, which also resets the baseline. Otherwise applyLayout()
    // would find that move later and add it on top of v.
    adoptTransformMove();
    anchoredPosition_ = v;
    changed(false);
}

void RectTransform::setSizeDelta(Vec2 v) {
    sizeDelta_ = v;
    changed(true);
}

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - mul(sizeDelta_, pivot_);
}

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + mul(sizeDelta_, Vec2{1, 1} - pivot_);
}

void RectTransform::setOffsetMin(Vec2 v) {
    // With size 100, pivot 0.5 and anchoredPosition 0, the lower offset is -50. Setting -30 gives
    // d = 20, size 80 and position 10, so the upper offset stays at 10 + 40 = 50.
    Vec2 d = v - offsetMin();
    sizeDelta_ = sizeDelta_ - d;
    anchoredPosition_ = anchoredPosition_ + mul(d, Vec2{1, 1} - pivot_);
    changed(true);
}

void RectTransform::setOffsetMax(Vec2 v) {
    Vec2 d = v - offsetMax();
    sizeDelta_ = sizeDelta_ + d;
    anchoredPosition_ = anchoredPosition_ + mul(d, pivot_);
    changed(true);
}

void RectTransform::setSizeWithCurrentAnchors(Vec2 size) {
    Rect p = parentRect();
    // The part of the size the anchors already supply. In a parent 400 wide with anchors 0 and 1,
    // asking for 300 stores a delta of -100.
    Vec2 spread = mul({p.width, p.height}, anchorMax_ - anchorMin_);
    setSizeDelta(size - spread);
}

Rect RectTransform::parentRect() const {
    GameObject* parent = gameObject().parent();
    if (!parent) return {};
    auto* prt = parent->getComponent<RectTransform>();
    return prt ? prt->rect() : Rect{};
}

Rect RectTransform::rect() const {
    Rect p = parentRect();
    // Anchors 0.25 and 0.75 in a parent 400 wide with a delta of 20 give a width of 220; a pivot
    // of 0.5 then puts x at -110.
    Vec2 size = mul({p.width, p.height}, anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

const RectTransform::Place& RectTransform::place() const {
    const uint64_t version = world().structureVersion();
    if (place_.version == version) return place_;
    place_ = {version, nullptr, false};
    for (const GameObject* g = &gameObject(); g; g = g->parent())
        if (auto* c = g->getComponent<Canvas>(); c && c->isRootCanvas()) {
            place_.rootObject = g;
            place_.driven = g == &gameObject();
            break;
        }
    return place_;
}

bool RectTransform::drivenByCanvas() const {
    return place().driven;
}

void RectTransform::adoptTransformMove() const {
    // Until the first layout there is no baseline to compare with, and a root canvas's position is
    // not set by this layout.
    if (!hasWritten_ || drivenByCanvas()) return;
    Vec2 cur = gameObject().transform().localPosition().xy();
    if (cur == written_) return;
    // If 10 was written and the transform now says 25, anchoredPosition_ grows by 15. Storing the
    // new position keeps the move from being counted twice.
    anchoredPosition_ = anchoredPosition_ + (cur - written_);
    written_ = cur;
}

void RectTransform::applyLayout(bool recursive) {
    if (!drivenByCanvas()) {
        adoptTransformMove();
        Rect p = parentRect();
        // The anchor reference point: the pivot's fraction of the way between the anchors, in the
        // parent's space. A parent with x = -200 and width 400, anchors 0 and 1 and pivot 0.5
        // gives 0.
        Vec2 ref{p.x + p.width * lerp(anchorMin_.x, anchorMax_.x, pivot_.x),
                 p.y + p.height * lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
        Vec2 pos = ref + anchoredPosition_;
        Transform& t = gameObject().transform();
        t.setLocalPosition({pos.x, pos.y, t.localPosition().z});
        written_ = pos;
        hasWritten_ = true;
    }
    if (!recursive) return;
    // Objects without a rect transform pass the walk on: their children still need placing.
    auto walk = [](auto& self, const GameObject& obj) -> void {
        for (auto& ch : obj.children()) {
            if (auto* rt = ch->getComponent<RectTransform>())
                rt->applyLayout(true);
            else
                self(self, *ch);
        }
    };
    walk(walk, gameObject());
}

void RectTransform::changed(bool sizeChanged) {
    // A pure move stops at this object, because descendants are placed relative to it and their
    // rects depend only on its size and pivot.
    applyLayout(sizeChanged);
}

Affine2 RectTransform::localToCanvas() const {
    Affine2 m = Affine2::identity();
    const GameObject* stop = place().rootObject;
    for (const GameObject* g = &gameObject(); g && g != stop; g = g->parent())
        m = localAffine(g->transform()) * m;
    return m;
}

std::array<Vec2, 4> RectTransform::canvasCorners() const {
    Rect r = rect();
    Affine2 m = localToCanvas();
    return {m.apply({r.x, r.y}), m.apply({r.x, r.yMax()}), m.apply({r.xMax(), r.yMax()}),
            m.apply({r.xMax(), r.y})};
}

std::array<Vec3, 4> RectTransform::worldCorners() const {
    Rect r = rect();
    const Transform& t = gameObject().transform();
    return {t.transformPoint({r.x, r.y}), t.transformPoint({r.x, r.yMax()}),
            t.transformPoint({r.xMax(), r.yMax()}), t.transformPoint({r.xMax(), r.y})};
}

Rect RectTransform::screenRect() const {
    const Canvas* root = rootCanvas();
    if (!root) return {};
    auto corners = canvasCorners();
    // Starting both bounds from a real corner, then widening over all four, keeps the box right
    // when rotation or negative scale reorders the corners.
    Vec2 lo = root->canvasToScreen(corners[0]), hi = lo;
    for (Vec2 c : corners) {
        Vec2 s = root->canvasToScreen(c);
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec2 RectTransform::screenCenter() const {
    const Canvas* root = rootCanvas();
    if (!root) return {};
    Rect r = rect();
    return root->canvasToScreen(localToCanvas().apply({r.x + r.width / 2, r.y + r.height / 2}));
}

bool RectTransform::containsScreenPoint(Vec2 screen) const {
    const Canvas* root = rootCanvas();
    return root && containsCanvasPoint(root->screenToCanvas(screen));
}

bool RectTransform::containsCanvasPoint(Vec2 canvasPoint) const {
    Affine2 m = localToCanvas();
    if (m.determinant() == 0) return false;  // squashed flat: covers nothing
    return rect().contains(m.inverse().apply(canvasPoint));
}

Canvas* RectTransform::canvas() const {
    // Disabled canvases are passed over, so the search continues to an enabled one higher up.
    for (GameObject* g = &gameObject(); g; g = g->parent())
        if (auto* c = g->getComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* c = canvas();
    return c ? c->rootCanvas() : nullptr;
}

}  // namespace engine::ui
