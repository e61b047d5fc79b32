#pragma once

namespace engine {

// The button a pointer was pressed with. Touch is an input kind only: handlers see a touch as
// button Left with PointerEventData::isTouch set (as the usual engines report it), so the check
// "button == PointerButton::Left" means "the primary pointer" for mouse and touch alike.
enum class PointerButton { Left, Right, Middle, Touch };

inline constexpr bool isKnownPointerButton(PointerButton b) {
    return b == PointerButton::Left || b == PointerButton::Right || b == PointerButton::Middle ||
           b == PointerButton::Touch;
}

}  // namespace engine
