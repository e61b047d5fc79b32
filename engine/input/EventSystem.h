#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/input/PointerButton.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/RaycastResult.h"

namespace engine {

class World;

// Turns raw pointer events (mouse, touch, scenario commands, tests) into handler calls on scene
// objects. Add one per world: world.addSystem<EventSystem>(world).
//
// Raw events are queued by down/move/up (main thread) and dispatched in order in the frame's
// input hook. Positions are screen pixels, origin bottom-left (see fromTopLeft).
//
// Dispatch, per pointer:
// - down: the topmost hit (see RaycastResult) is the pressed object's start. Each handler kind is
//   looked for on it and then its parents; the first object with an enabled component
//   implementing it takes it, and every such component on that object is called. The press
//   holder is the pointer-down handler's object (else the click handler's, else the pointer-up
//   handler's); the click and drag handlers are chosen now too. A hit without any handler in its
//   chain still takes the press: nothing below it is reached.
// - move: once the pointer is strictly farther than the drag threshold from where it went down,
//   the drag object gets begin drag, then a drag on that and every later move that moves it. If
//   the drag object is not the press holder, the holder gets pointer up at that moment and the
//   press can no longer click.
// - up: pointer up to the press holder; click if the click handler found from the release hit is
//   the press-time one; then end drag if a drag began.
// - Events outside the screen (0..width, 0..height, edges included) are ignored, except that an
//   up outside ends an ongoing press at its last position on the screen: pointer up and end drag
//   are delivered, a click is not.
// - A down with an unknown button is ignored, and so is the rest of that press.
// - A second down for a pointer that is still down first ends the old press (as cancel does).
// - With multi-touch off a down is ignored while another pointer is down.
// - Objects destroyed (or marked for destruction) after the press receive nothing more.
class EventSystem : public System {
public:
    static constexpr float kDefaultDragThresholdDp = 10.f;
    static constexpr float kReferenceDensity = 160.f;  // dp == px at this density
    static constexpr double kMultiClickSeconds = 0.3;  // unscaled time between counted clicks

    explicit EventSystem(World& world);

    // The event system of a world, or null.
    static EventSystem* of(World& world);

    // ---- raw events, queued until the next input hook
    void down(int pointerId, Vec2 position, PointerButton button);
    void move(int pointerId, Vec2 position);
    void up(int pointerId, Vec2 position);
    // Ends every press now under way (focus lost, app paused): pointer up and end drag, no click.
    void cancelAll();
    // The device's back key (Escape on a desktop, the Android back button), queued like the
    // pointer events.
    void back();
    size_t queuedEvents() const { return queue_.size(); }
    // Events handled so far (pointer downs, moves and ups, the back key): what changes when
    // somebody touches.
    uint64_t handledEvents() const { return handled_; }
    // Whether the back key went down in this frame's input hook (read it from update hooks).
    bool backPressed() const { return backPressed_; }

    // ---- settings (the runtime passes the device's values)
    void setScreenSize(Vec2 sizePixels) { screen_ = sizePixels; }
    Vec2 screenSize() const { return screen_; }
    // Dots per inch; values that are not positive are ignored.
    void setDensity(float dpi);
    float density() const { return density_; }
    void setDragThresholdDp(float dp) { thresholdDp_ = dp < 0 ? 0 : dp; }
    float dragThresholdDp() const { return thresholdDp_; }
    float dragThresholdPixels() const { return thresholdDp_ * density_ / kReferenceDensity; }
    // On by default, as engines do; the app switches it off for single touch.
    void setMultiTouchEnabled(bool on) { multiTouch_ = on; }
    bool multiTouchEnabled() const { return multiTouch_; }
    // Converts a top-left-origin point (SDL, scenario files) to this system's bottom-left origin.
    Vec2 fromTopLeft(Vec2 p) const { return {p.x, screen_.y - p.y}; }
    bool onScreen(Vec2 p) const;

    // ---- queries
    // Every hit under a screen point, topmost first.
    std::vector<RaycastResult> raycastAll(Vec2 screenPosition);
    // Whether anything is hit where the pointer was last seen (pressed or hovering).
    bool isPointerOverGameObject(
        int pointerId = PointerEventData::mousePointerId(PointerButton::Left));
    // The state of a pointer that is down, or null.
    const PointerEventData* pressedPointer(int pointerId) const;
    size_t pressedPointerCount() const { return pressed_.size(); }
    // Busy while events wait for the next input hook or a pointer is down.
    double secondsUntilDue(const World&) const override {
        return queue_.empty() && pressed_.empty() ? kNothingDue : 0;
    }

    void input(World& world) override;

private:
    enum class RawType { Down, Move, Up, CancelAll, Back };
    struct RawEvent {
        RawType type;
        int pointerId;
        Vec2 position;
        PointerButton button;
    };
    struct ClickMemo {
        Ref<GameObject> target;
        double time = 0;
        int count = 0;
    };

    void processDown(const RawEvent& e);
    void processMove(const RawEvent& e);
    void processUp(const RawEvent& e);
    // Ends a press without a click (cancel, a repeated down, a release off the screen).
    void endPress(int pointerId, bool releasedOnScreen);
    RaycastResult topmostHit(Vec2 screenPosition);

    World& world_;
    std::vector<RawEvent> queue_;
    uint64_t handled_ = 0;
    std::map<int, PointerEventData> pressed_;
    std::map<int, Vec2> lastSeen_;
    std::map<int, ClickMemo> clicks_;
    Vec2 screen_{1080, 1920};
    float density_ = kReferenceDensity;
    float thresholdDp_ = kDefaultDragThresholdDp;
    bool multiTouch_ = true;
    bool backPressed_ = false;
    // The raycasters of the loaded scenes, found again only when the trees change shape.
    std::vector<Raycaster*> raycasters_;
    uint64_t raycastersVersion_ = 0;
};

}  // namespace engine
