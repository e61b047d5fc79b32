#include "app/ui/ParentalGate.h"

#include <fmt/format.h>

#include "app/core/GameManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"

namespace Tamsel::Quillo14 {

void ParentalGate::Request(std::function<void()> onPassed) {
    if (!required) {
        if (onPassed) onPassed();
        return;
    }
    do {
        a = engine::Random::range(2, 10);
        b = engine::Random::range(2, 10);
    } while (a * b < 10);
    entered.clear();
    onPassed_ = std::move(onPassed);
    open_ = true;
    showCloseButtonsBelow(false);
    refresh();
    ShowWithAnimation(0, nullptr);
}

void ParentalGate::showCloseButtonsBelow(bool shown) {
    if (!shown) {
        // A second request while open keeps what was there before the first.
        if (!belowWereShown_.empty()) return;
        for (const auto& b : closeButtonsBelow) {
            belowWereShown_.push_back(b && b->activeSelf());
            if (b) b->setActive(false);
        }
        return;
    }
    for (size_t i = 0; i < closeButtonsBelow.size() && i < belowWereShown_.size(); ++i)
        if (closeButtonsBelow[i]) closeButtonsBelow[i]->setActive(belowWereShown_[i]);
    belowWereShown_.clear();
}

void ParentalGate::refresh() {
    if (questionText) questionText->setText(fmt::format("{} × {} = ?", a, b));
    if (answerText) {
        // One slot per digit: "3 _".
        std::string shown;
        for (size_t i = 0; i < kDigits; ++i) {
            if (i) shown += ' ';
            shown += i < entered.size() ? entered[i] : '_';
        }
        answerText->setText(shown);
    }
}

void ParentalGate::ActionDigit(int digit) {
    // Presses that arrive after the gate has closed are ignored.
    if (!open_ || digit < 0 || digit > 9) return;
    if (auto* gm = GameManager::Instance()) gm->playSE("button", 1);
    entered += static_cast<char>('0' + digit);
    refresh();
    if (entered.size() < kDigits) return;
    const bool right = std::stoi(entered) == a * b;
    // Taken out first because close clears onPassed_. Running it after close lets the callback
    // make a new request without having it wiped.
    auto passed = std::move(onPassed_);
    close();
    if (!right) {
        engine::Log::info("ParentalGate: wrong answer, nothing opened");
        return;
    }
    if (passed) passed();
}

void ParentalGate::ActionClose() {
    if (!open_) return;
    if (auto* gm = GameManager::Instance()) gm->playSE("button", 1);
    close();
}

void ParentalGate::close() {
    onPassed_ = nullptr;
    open_ = false;
    showCloseButtonsBelow(true);
    HideWithAnimation(0, nullptr);
}

}  // namespace Tamsel::Quillo14
