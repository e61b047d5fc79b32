#pragma once
// Test doubles: a raycaster that hits rectangles, and handler components that write a journal.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/EventSystem.h"
#include "engine/input/IBeginDragHandler.h"
#include "engine/input/IDragHandler.h"
#include "engine/input/IEndDragHandler.h"
#include "engine/input/IPointerClickHandler.h"
#include "engine/input/IPointerDownHandler.h"
#include "engine/input/IPointerUpHandler.h"
#include "engine/input/Raycaster.h"

namespace fakes {

using namespace engine;
using Journal = std::vector<std::string>;

struct FakeRaycaster : Raycaster {
    struct Target {
        // A Ref rather than a raw pointer, so a target whose object has been destroyed tests false
        // and is skipped by the raycast.
        Ref<GameObject> object;
        Rect rect;
        int sortingOrder = 0;
        int depth = 0;
        int sortingLayer = 0;
        float distance = 0;
    };
    explicit FakeRaycaster(RaycastKind k) : kind_(k) {}
    RaycastKind kind() const override { return kind_; }
    void raycast(const PointerEventData& e, std::vector<RaycastResult>& out) override {
        for (auto& t : targets) {
            if (!t.object || !t.rect.contains(e.position)) continue;
            RaycastResult r;
            r.gameObject = t.object;
            r.sortingOrder = t.sortingOrder;
            r.depth = t.depth;
            r.sortingLayer = t.sortingLayer;
            r.distance = t.distance;
            // Only world hits carry a position, at 100 screen units to one world unit: a pointer
            // at (250, 100) gives (2.5, 1, 0). Other kinds keep the default.
            if (kind_ == RaycastKind::World)
                r.worldPosition = Vec3(e.position.x / 100, e.position.y / 100, 0);
            out.push_back(r);
        }
    }
    // Fills the first four fields. Sorting layer and distance keep their zeros unless set through
    // the returned reference, which is good only until the next add, since the vector may move its
    // elements.
    Target& add(GameObject* obj, Rect rect, int order = 0, int depth = 0) {
        targets.push_back({obj, rect, order, depth});
        return targets.back();
    }
    std::vector<Target> targets;

private:
    RaycastKind kind_;
};

// Base of the handler doubles: journal lines "<object>:<event>", the events seen, and a hook that
// lets a test act from inside a handler.
struct Recorder : Component {
    explicit Recorder(Journal* j) : journal(j) {}
    // Stores a copy of the event, so later changes to the live data don't alter what was seen. The
    // hook comes last and therefore finds the current event already in both the journal and seen.
    void record(const char* ev, PointerEventData& d) {
        journal->push_back(gameObject().name() + ":" + ev);
        seen.push_back(d);
        // Calling an empty std::function would throw, so the hook is optional. It receives the
        // event name as a std::string, which lets a test compare it by text.
        if (hook) hook(*this, ev);
    }
    Journal* journal;
    std::vector<PointerEventData> seen;
    std::function<void(Recorder&, const std::string&)> hook;
};

// Handles a single event kind, so a test can tell whether an event reaches this object or passes
// it by. The inherited constructor takes the journal pointer.
struct DownOnly : Recorder, IPointerDownHandler {
    using Recorder::Recorder;
    void onPointerDown(PointerEventData& d) override { record("down", d); }
};
struct UpOnly : Recorder, IPointerUpHandler {
    using Recorder::Recorder;
    void onPointerUp(PointerEventData& d) override { record("up", d); }
};
struct ClickOnly : Recorder, IPointerClickHandler {
    using Recorder::Recorder;
    void onPointerClick(PointerEventData& d) override { record("click", d); }
};
// Has no down, up or click handler, so a drag can be tested on an object that doesn't take the
// press itself.
struct DragOnly : Recorder, IBeginDragHandler, IDragHandler, IEndDragHandler {
    using Recorder::Recorder;
    void onBeginDrag(PointerEventData& d) override { record("begin", d); }
    void onDrag(PointerEventData& d) override { record("drag", d); }
    void onEndDrag(PointerEventData& d) override { record("end", d); }
};
// Everything, like a draggable piece or a button.
struct AllHandlers : Recorder,
                     IPointerDownHandler,
                     IPointerUpHandler,
                     IPointerClickHandler,
                     IBeginDragHandler,
                     IDragHandler,
                     IEndDragHandler {
    using Recorder::Recorder;
    // The labels match those of the narrower doubles, so expected journals read the same whichever
    // type is used.
    void onPointerDown(PointerEventData& d) override { record("down", d); }
    void onPointerUp(PointerEventData& d) override { record("up", d); }
    void onPointerClick(PointerEventData& d) override { record("click", d); }
    void onBeginDrag(PointerEventData& d) override { record("begin", d); }
    void onDrag(PointerEventData& d) override { record("drag", d); }
    void onEndDrag(PointerEventData& d) override { record("end", d); }
};

}  // namespace fakes
