#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/ui/UguiCanvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

namespace Tamsel::Quillo14 {

// A small check for grown-ups before anything leaves the app (a link, a store page): a
// multiplication whose two-digit answer is typed on number buttons. Only a right answer runs
// what was asked for; a wrong one or the close button drops it. When not required, everything
// passes at once.
class ParentalGate : public UguiCanvas {
public:
    static constexpr size_t kDigits = 2;

    bool required = true;
    engine::Ref<engine::ui::Text> questionText;
    engine::Ref<engine::ui::Text> answerText;
    // The question shown: a × b, both in 2..9 with a two-digit product.
    int a = 0;
    int b = 0;
    std::string entered;
    // Close buttons of the panels the gate opens over: hidden while it is open, so only the
    // gate's own close button shows.
    std::vector<engine::Ref<engine::GameObject>> closeButtonsBelow;

    // Runs `onPassed` once the check is passed (or at once when it is not required). A second
    // request while the gate is open replaces the first.
    void Request(std::function<void()> onPassed);
    void ActionDigit(int digit);
    void ActionClose();
    bool IsOpen() const { return open_; }

private:
    void refresh();
    void showCloseButtonsBelow(bool shown);
    void close();
    std::function<void()> onPassed_;
    std::vector<bool> belowWereShown_;
    bool open_ = false;
};

}  // namespace Tamsel::Quillo14
