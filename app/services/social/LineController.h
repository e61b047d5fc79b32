#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace Tamsel::Helper::Line {

// The social-links panel: opens and closes itself and hands each of its buttons to the maker's
// helper (LinePlatformUtility). Every button sends the child's parent out of the app, so each
// goes through `gate` first when one is set.
class LineController : public engine::Component {
public:
    // Called with the action; runs it once a grown-up has confirmed. Empty: at once.
    std::function<void(std::function<void()>)> gate;

    void ActionOpen();
    void ActionClose();
    void ActionLineSend();
    void ActionCopySentence();
    void ActionLineAddFriend();
    void ActionTwitterFollow();
    void ActionFaceBookFollow();
    void ActionInstagramFollow();
    bool isLineReady();

private:
    void guarded(std::function<void()> action);
};

}  // namespace Tamsel::Helper::Line
