#pragma once
#include <string>

namespace Tamsel::Quillo14 {

class BotContext;

// The dialogs the app can put in the bot's way, wherever and whenever they open: the review
// request, the announcement, the tracking pre-prompt, and the adult check that a link or a
// "yes" brings up. The bot answers them with the finger as a parent would and does nothing
// else meanwhile: the review gets "yes" the first time it comes back after a "later" (the adult
// check behind it is closed, so the request stays) and "later" otherwise; the announcement
// gets a button that does not quit the app (the back key when every one would); the
// pre-prompt its one button; the adult check its close button. The bot never leaves the app.
class DialogAnswerer {
public:
    static constexpr const char* kGate = "Title/CanvasParentalGate/Gate";
    static constexpr const char* kReview = "Title/CanvasReviewDialog/Dialog";
    static constexpr const char* kAnnouncement = "Title/CanvasCommonDialog/CommonDialog";
    static constexpr const char* kTracking = "Title/CanvasATTDialog/ATTDialog";
    // A dialog that keeps coming back after this many answers in a row fails the run.
    static constexpr int kMaxAnswersInARow = 8;

    // Some dialog is up or on its way (any part of it visible).
    static bool inTheWay(const BotContext& ctx);
    // Called before every frame while the bot's own finger is up; true while it is busy with a
    // dialog (the bot does nothing else then).
    bool beforeFrame(BotContext& ctx);
    int answered() const { return answered_; }

private:
    // The control to press now, "back" for the back key, empty while none can be pressed yet.
    std::string choose(const BotContext& ctx);

    enum class Phase { Idle, Settling, Pressed, After };
    Phase phase_ = Phase::Idle;
    double until_ = 0;
    int frames_ = 0;
    float x_ = 0, y_ = 0;
    bool reviewYesTried_ = false;
    int inARow_ = 0;
    int answered_ = 0;
};

}  // namespace Tamsel::Quillo14
