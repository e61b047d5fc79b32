#include "engine/input/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/input/IBeginDragHandler.h"
#include "engine/input/IDragHandler.h"
#include "engine/input/IEndDragHandler.h"
#include "engine/input/IPointerClickHandler.h"
#include "engine/input/IPointerDownHandler.h"
#include "engine/input/IPointerUpHandler.h"
#include "engine/input/Raycaster.h"

namespace engine {
namespace {

// Destruction is deferred to the end of the frame; an object marked for it (or below one that
// is) already counts as gone for input.
bool alive(const GameObject* g) {
    // Walks up to the root, so marking a parent for destruction silences its whole subtree. A null
    // object skips the loop and yields false below.
    for (const GameObject* p = g; p; p = p->parent())
        if (p->destroyRequested()) return false;
    return g != nullptr;
}

bool receives(const Component* c) {
    return !c->destroyRequested() && c->isActiveAndEnabled();
}

// Handler interfaces do not derive from Component, so the dynamic_cast is a cross-cast that
// depends on the component's runtime type.
template <class Handler>
bool hasHandler(const GameObject* g) {
    for (auto& c : g->components())
        if (dynamic_cast<Handler*>(c.get()) && receives(c.get())) return true;
    return false;
}

// The hit object or the nearest parent with an enabled handler of this kind.
template <class Handler>
GameObject* handlerObject(GameObject* hit) {
    // This check already covers the ancestors, so the walk below need not test them again.
    if (!alive(hit)) return nullptr;
    for (GameObject* g = hit; g; g = g->parent())
        if (hasHandler<Handler>(g)) return g;
    return nullptr;
}

// Calls every enabled handler of this kind on the target. Each gets its own copy of the event,
// and handlers that go away while earlier ones run are skipped.
template <class Handler>
void deliver(const Ref<GameObject>& target, const PointerEventData& data,
             void (Handler::*method)(PointerEventData&)) {
    GameObject* g = target.get();
    if (!alive(g)) return;
    // The matching components are collected before any is called, since a handler may change the
    // object's component list while it runs.
    std::vector<Ref<Component>> handlers;
    for (auto& c : g->components())
        if (dynamic_cast<Handler*>(c.get()) && receives(c.get())) handlers.emplace_back(c.get());
    for (auto& r : handlers) {
        Component* c = r.get();
        // Checked anew for each handler: an earlier one may have destroyed or disabled this
        // component or marked the target for destruction.
        if (!c || !receives(c) || !alive(target.get())) continue;
        PointerEventData copy = data;
        (dynamic_cast<Handler*>(c)->*method)(copy);
    }
}

// The first key that differs decides: a Ui hit with sorting layer 0 goes before a World hit with
// layer 5. Hits equal in every key compare false both ways, which leaves their order to the stable
// sort.
bool drawnAbove(const RaycastResult& a, const RaycastResult& b) {
    if (a.kind != b.kind) return a.kind < b.kind;
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.distance < b.distance;
}

}  // namespace

EventSystem::EventSystem(World& world) : world_(world) {}

EventSystem* EventSystem::of(World& world) {
    return world.system<EventSystem>();
}

void EventSystem::down(int pointerId, Vec2 position, PointerButton button) {
    queue_.push_back({RawType::Down, pointerId, position, button});
}

void EventSystem::move(int pointerId, Vec2 position) {
    // The button is only a filler here and in the up, cancel and back events; processing reads it
    // for a down alone, and the press remembers it.
    queue_.push_back({RawType::Move, pointerId, position, PointerButton::Left});
}

void EventSystem::up(int pointerId, Vec2 position) {
    queue_.push_back({RawType::Up, pointerId, position, PointerButton::Left});
}

void EventSystem::cancelAll() {
    queue_.push_back({RawType::CancelAll, 0, {}, PointerButton::Left});
}

void EventSystem::back() {
    queue_.push_back({RawType::Back, 0, {}, PointerButton::Left});
}

void EventSystem::setDensity(float dpi) {
    // NaN fails the first test and infinity the second, so the old density stays. At 320 dpi the
    // default 10 dp threshold becomes 20 pixels.
    if (dpi > 0 && std::isfinite(dpi)) density_ = dpi;
}

bool EventSystem::onScreen(Vec2 p) const {
    // Written so that NaN coordinates fail every comparison and count as off the screen.
    return p.x >= 0 && p.x <= screen_.x && p.y >= 0 && p.y <= screen_.y;
}

const PointerEventData* EventSystem::pressedPointer(int pointerId) const {
    auto it = pressed_.find(pointerId);
    return it == pressed_.end() ? nullptr : &it->second;
}

void EventSystem::input(World&) {
    // Handlers may inject events; those wait for the next frame.
    auto events = std::move(queue_);
    queue_.clear();
    backPressed_ = false;
    for (const RawEvent& e : events) {
        if (e.type != RawType::CancelAll) ++handled_;
        switch (e.type) {
            case RawType::Down:
                processDown(e);
                break;
            case RawType::Move:
                processMove(e);
                break;
            case RawType::Up:
                processUp(e);
                break;
            case RawType::CancelAll: {
                std::vector<int> ids;
                for (auto& [id, data] : pressed_) ids.push_back(id);
                for (int id : ids) endPress(id, false);
                break;
            }
            case RawType::Back:
                backPressed_ = true;
                break;
        }
    }
}

std::vector<RaycastResult> EventSystem::raycastAll(Vec2 screenPosition) {
    std::vector<RaycastResult> hits;
    std::vector<Ref<Raycaster>> casters;
    if (raycastersVersion_ != world_.structureVersion()) {
        raycasters_ = world_.findObjectsOfType<Raycaster>(false);
        raycastersVersion_ = world_.structureVersion();
    }
    for (Raycaster* r : raycasters_)
        if (receives(r) && alive(&r->gameObject())) casters.emplace_back(r);
    PointerEventData probe;
    probe.position = screenPosition;
    probe.pressPosition = screenPosition;
    for (auto& ref : casters) {
        Raycaster* caster = ref.get();
        if (!caster || !receives(caster)) continue;
        size_t first = hits.size();
        caster->raycast(probe, hits);
        for (size_t i = first; i < hits.size(); ++i) {
            hits[i].module = ref;
            hits[i].kind = caster->kind();
            hits[i].screenPosition = screenPosition;
        }
    }
    std::erase_if(hits, [](const RaycastResult& h) {
        GameObject* g = h.gameObject.get();
        return !alive(g) || !g->activeInHierarchy();
    });
    std::stable_sort(hits.begin(), hits.end(), drawnAbove);
    return hits;
}

RaycastResult EventSystem::topmostHit(Vec2 screenPosition) {
    auto hits = raycastAll(screenPosition);
    return hits.empty() ? RaycastResult{} : hits.front();
}

bool EventSystem::isPointerOverGameObject(int pointerId) {
    std::optional<Vec2> at;
    if (auto* p = pressedPointer(pointerId))
        at = p->position;
    else if (auto it = lastSeen_.find(pointerId); it != lastSeen_.end())
        at = it->second;
    return at && topmostHit(*at).isValid();
}

void EventSystem::processDown(const RawEvent& e) {
    if (!isKnownPointerButton(e.button) || !onScreen(e.position)) return;
    // Done before the multi-touch test, so a pointer's own old press cannot block its new one.
    if (pressed_.count(e.pointerId)) endPress(e.pointerId, false);
    if (!multiTouch_ && !pressed_.empty()) return;
    lastSeen_[e.pointerId] = e.position;

    PointerEventData data;
    data.pointerId = e.pointerId;
    data.isTouch = e.button == PointerButton::Touch;
    data.button = data.isTouch ? PointerButton::Left : e.button;
    data.position = e.position;
    data.pressPosition = e.position;
    data.pointerCurrentRaycast = topmostHit(e.position);
    data.pointerPressRaycast = data.pointerCurrentRaycast;

    GameObject* hit = data.pointerCurrentRaycast.gameObject.get();
    GameObject* downObj = handlerObject<IPointerDownHandler>(hit);
    GameObject* clickObj = handlerObject<IPointerClickHandler>(hit);
    // Without a down handler the holder is still set, so that click counting and the later pointer
    // up have a target; the pointer down delivery then finds nothing to call.
    GameObject* holder =
        downObj ? downObj : (clickObj ? clickObj : handlerObject<IPointerUpHandler>(hit));
    data.rawPointerPress = hit;
    data.pointerPress = holder;
    data.pointerClick = clickObj;
    data.pointerDrag = handlerObject<IDragHandler>(hit);
    data.eligibleForClick = true;

    const double now = world_.time().unscaledTime;
    // Touch ids may grow with every touch on some platforms: forget stale click memories.
    std::erase_if(clicks_, [&](const auto& kv) {
        return kv.first != e.pointerId && now - kv.second.time >= kMultiClickSeconds;
    });
    ClickMemo& memo = clicks_[e.pointerId];
    // The gap runs from the previous press, not the first: presses on one holder at 1.0, 1.2 and
    // 1.4 s count 1, 2, 3, and one at 1.8 s starts again at 1. The holder test keeps two presses
    // on nothing from matching as null equals null.
    if (holder && memo.target.get() == holder && now - memo.time < kMultiClickSeconds)
        ++memo.count;
    else
        memo.count = 1;
    memo.target = holder;
    memo.time = now;
    data.clickCount = memo.count;
    data.clickTime = now;

    // Stored before delivery, so a pointer down handler that asks for pressedPointer already finds
    // this press.
    pressed_[e.pointerId] = data;
    deliver<IPointerDownHandler>(data.pointerPress, data, &IPointerDownHandler::onPointerDown);
}

void EventSystem::processMove(const RawEvent& e) {
    if (!onScreen(e.position)) return;
    lastSeen_[e.pointerId] = e.position;
    auto it = pressed_.find(e.pointerId);
    if (it == pressed_.end()) return;
    // This reference stays valid while handlers run, because the raw event calls they may make
    // only queue.
    PointerEventData& d = it->second;
    const Vec2 delta = e.position - d.position;
    if (delta.x == 0 && delta.y == 0) return;
    d.delta = delta;
    d.position = e.position;
    d.pointerCurrentRaycast = topmostHit(e.position);

    // Distance is measured from the press point, so many small moves add up. With a 10 pixel
    // threshold, exactly 10 does not start a drag. Once begun, a drag continues even if the
    // pointer returns, and the move that starts it also delivers onDrag below.
    if (!d.dragging && d.pointerDrag &&
        (d.position - d.pressPosition).length() > dragThresholdPixels()) {
        d.dragging = true;
        deliver<IBeginDragHandler>(d.pointerDrag, d, &IBeginDragHandler::onBeginDrag);
    }
    if (!d.dragging) return;
    // A drag taken over by another object (a list under a button) cancels the press.
    if (d.pointerPress && d.pointerPress.get() != d.pointerDrag.get()) {
        // The snapshot keeps the holder for the pointer up call, while the reset on the live state
        // makes sure endPress does not send it a second one. If one object is both holder and drag
        // target, the press stays and can still click.
        PointerEventData snapshot = d;
        d.pointerPress.reset();
        d.eligibleForClick = false;
        deliver<IPointerUpHandler>(snapshot.pointerPress, snapshot,
                                   &IPointerUpHandler::onPointerUp);
    }
    deliver<IDragHandler>(d.pointerDrag, d, &IDragHandler::onDrag);
}

void EventSystem::processUp(const RawEvent& e) {
    if (onScreen(e.position)) lastSeen_[e.pointerId] = e.position;
    auto it = pressed_.find(e.pointerId);
    // Touches have non-negative ids; a lifted finger no longer hovers anywhere.
    if (it == pressed_.end()) {
        if (e.pointerId >= 0) lastSeen_.erase(e.pointerId);
        return;
    }
    // Read now, since endPress erases the entry that the iterator points to.
    const bool touch = it->second.isTouch;
    if (!onScreen(e.position)) {
        endPress(e.pointerId, false);
    } else {
        // The release hit must be refreshed before endPress, which compares its click handler with
        // the one chosen at the press.
        PointerEventData& d = it->second;
        d.delta = e.position - d.position;
        d.position = e.position;
        d.pointerCurrentRaycast = topmostHit(e.position);
        endPress(e.pointerId, true);
    }
    if (touch) lastSeen_.erase(e.pointerId);
}

void EventSystem::endPress(int pointerId, bool releasedOnScreen) {
    auto it = pressed_.find(pointerId);
    if (it == pressed_.end()) return;
    // Taken out first: the press is over whatever the handlers do.
    PointerEventData d = std::move(it->second);
    pressed_.erase(it);
    // Without a release on the screen there is no final movement or hit to report; position keeps
    // its last value.
    if (!releasedOnScreen) {
        d.delta = {};
        d.pointerCurrentRaycast = {};
    }
    deliver<IPointerUpHandler>(d.pointerPress, d, &IPointerUpHandler::onPointerUp);
    if (releasedOnScreen && d.eligibleForClick && d.pointerClick) {
        // Looked up from the release hit, so pressing one child of a button and releasing over
        // another still clicks. It runs after pointer up, so a hit object destroyed by that
        // handler gives no click.
        GameObject* releaseClick =
            handlerObject<IPointerClickHandler>(d.pointerCurrentRaycast.gameObject.get());
        if (releaseClick == d.pointerClick.get())
            deliver<IPointerClickHandler>(d.pointerClick, d, &IPointerClickHandler::onPointerClick);
    }
    // Cleared after the click decision, so end drag handlers see it as false.
    d.eligibleForClick = false;
    if (d.dragging && d.pointerDrag)
        deliver<IEndDragHandler>(d.pointerDrag, d, &IEndDragHandler::onEndDrag);
}

}  // namespace engine
