#include "app/autoplay/DialogAnswerer.h"

#include "app/autoplay/BotContext.h"
#include "app/core/TitleController.h"
#include "app/ui/CommonDialog.h"
#include "engine/core/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/PrefsStore.h"

namespace Tamsel::Quillo14 {

namespace {

using Tamsel::Helper::CommonDialog::CommonDialog;

// How long a dialog is left to arrive before the finger goes to it, how long the finger stays
// down, and how long the bot looks before it answers what is left.
constexpr double kSettleSeconds = 0.7;
constexpr int kPressFrames = 3;
constexpr double kAfterSeconds = 0.8;

std::string at(const char* root, const char* rest) {
    return std::string(root) + "/" + rest;
}

}  // namespace

bool DialogAnswerer::inTheWay(const BotContext& ctx) {
    for (const char* root : {kGate, kReview, kAnnouncement, kTracking})
        if (!ctx.hidden(root)) return true;
    return false;
}

std::string DialogAnswerer::choose(const BotContext& ctx) {
    // The topmost first, as the finger would meet them: the pre-prompt, the adult check, the
    // review request, the announcement.
    if (!ctx.hidden(kTracking)) {
        for (const char* frame : {"Frame/Button", "Frame2/Button", "Frame3/Button"}) {
            const std::string path = at(kTracking, frame);
            if (ctx.shown(path)) {
                ctx.note("tracking pre-prompt answered");
                return path;
            }
        }
        return {};
    }
    if (!ctx.hidden(kGate)) {
        const std::string close = at(kGate, "Frame/ButtonClose");
        return ctx.shown(close) ? close : std::string();
    }
    if (!ctx.hidden(kReview)) {
        const std::string yes = at(kReview, "Frame/ButtonYes");
        const std::string later = at(kReview, "Frame/ButtonLater");
        if (!ctx.shown(yes) || !ctx.shown(later)) return {};
        const bool askedBefore =
            engine::PrefsStore::shared().getInt(TitleController::prefKeyReviewLater, 0) > 0;
        if (askedBefore && !reviewYesTried_) {
            reviewYesTried_ = true;
            ctx.note("review request answered: yes");
            return yes;
        }
        ctx.note("review request answered: later");
        return later;
    }
    if (!ctx.hidden(kAnnouncement)) {
        engine::GameObject* obj = ctx.find("Title/CanvasCommonDialog");
        const CommonDialog* dialog = obj ? obj->getComponent<CommonDialog>() : nullptr;
        if (!dialog) return "back";
        struct Choice {
            const char* path;
            int type;
        };
        const Choice choices[] = {{"Frame/1Button/Button", dialog->settings.button1Type},
                                  {"Frame/2Button/Button1", dialog->settings.button1Type},
                                  {"Frame/2Button/Button2", dialog->settings.button2Type}};
        std::string pick, closing;
        bool any = false;
        for (const Choice& c : choices) {
            const std::string path = at(kAnnouncement, c.path);
            if (!ctx.shown(path)) continue;
            any = true;
            if (c.type == CommonDialog::kTypeQuit) continue;
            if (c.type == CommonDialog::kTypeClose && closing.empty()) closing = path;
            if (pick.empty()) pick = path;
        }
        if (!any) return {};
        if (!closing.empty()) pick = closing;
        ctx.note(pick.empty() ? "announcement closed with the back key" : "announcement answered");
        return pick.empty() ? std::string("back") : pick;
    }
    return {};
}

bool DialogAnswerer::beforeFrame(BotContext& ctx) {
    switch (phase_) {
        case Phase::Idle:
            if (!inTheWay(ctx)) {
                reviewYesTried_ = reviewYesTried_ && !ctx.hidden(kReview);
                inARow_ = 0;
                return false;
            }
            phase_ = Phase::Settling;
            until_ = ctx.now() + kSettleSeconds;
            return true;
        case Phase::Settling: {
            if (!inTheWay(ctx)) {
                phase_ = Phase::Idle;
                return false;
            }
            if (ctx.now() < until_) return true;
            const std::string target = choose(ctx);
            if (target.empty()) return true;  // still arriving: look again next frame
            if (++inARow_ > kMaxAnswersInARow) {
                ctx.fail("a dialog would not go away (" + target + ")");
                return true;
            }
            ++answered_;
            if (target == "back") {
                ctx.runtime().events().back();
                phase_ = Phase::After;
                until_ = ctx.now() + kAfterSeconds;
                return true;
            }
            auto centre = ctx.centre(target);
            if (!centre) {
                ctx.fail("'" + target + "' has no place on the screen");
                return true;
            }
            x_ = centre->x;
            y_ = centre->y;
            ctx.runtime().pointerDown(x_, y_);
            phase_ = Phase::Pressed;
            frames_ = kPressFrames;
            return true;
        }
        case Phase::Pressed:
            if (--frames_ > 0) return true;
            ctx.runtime().pointerUp(x_, y_);
            phase_ = Phase::After;
            until_ = ctx.now() + kAfterSeconds;
            return true;
        case Phase::After:
            if (ctx.now() < until_) return true;
            phase_ = inTheWay(ctx) ? Phase::Settling : Phase::Idle;
            until_ = ctx.now();
            return phase_ != Phase::Idle;
    }
    return false;
}

}  // namespace Tamsel::Quillo14
