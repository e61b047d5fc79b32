#include "app/ui/CommonDialog.h"

#include "app/core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/ui/Text.h"

namespace Tamsel::Helper::CommonDialog {
namespace {

// A missing object or text only logs a warning, so the rest of the dialog is still filled in.
void setText(engine::GameObject& root, const char* path, const std::string& text) {
    auto* obj = root.find(path);
    auto* t = obj ? obj->getComponent<engine::ui::Text>() : nullptr;
    if (t)
        t->setText(text);
    else
        engine::Log::warn("CommonDialog: no text at {}", path);
}

void setActive(engine::GameObject& root, const char* path, bool on) {
    if (auto* obj = root.find(path)) obj->setActive(on);
}

}  // namespace

namespace {

std::string fitText(const std::string& text, size_t maxCharacters) {
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Count lead bytes only, so the cut never splits a character.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (chars == maxCharacters) return text.substr(0, i) + "…";
        ++chars;
    }
    return text;
}

}  // namespace

std::string CommonDialog::FitCaption(const std::string& caption) {
    return fitText(caption, kMaxCaptionCharacters);
}

std::string CommonDialog::FitButtonText(const std::string& label) {
    return fitText(label, kMaxButtonCharacters);
}

void CommonDialog::SetUpDialog(CommonDialogSettings s, std::function<void()> closeCallBack) {
    settings = std::move(s);
    OnClosed = std::move(closeCallBack);
    engine::GameObject& me = gameObject();
    setText(me, "CommonDialog/Frame/Caption", FitCaption(settings.caption));
    // Every text of the document is bounded before it is laid out.
    setText(me, "CommonDialog/Frame/1Button/Button/Text", FitButtonText(settings.button1Text));
    setText(me, "CommonDialog/Frame/2Button/Button1/Text", FitButtonText(settings.button1Text));
    setText(me, "CommonDialog/Frame/2Button/Button2/Text", FitButtonText(settings.button2Text));
    const bool two = !settings.button2Text.empty();
    setActive(me, "CommonDialog/Frame/1Button", !two);
    setActive(me, "CommonDialog/Frame/2Button", two);
}

void CommonDialog::ShowDialog() {
    gameObject().setActive(true);
}

void CommonDialog::Close() {
    gameObject().setActive(false);
    // Runs from a copy, so the function object outlives a callback that replaces OnClosed or drops
    // the dialog.
    auto closed = OnClosed;
    if (closed) closed();
}

void CommonDialog::ActionButton1() {
    PlayBtnSound();
    perform(settings.button1Type, settings.button1Url);
}

void CommonDialog::ActionButton2() {
    PlayBtnSound();
    perform(settings.button2Type, settings.button2Url);
}

void CommonDialog::PlayBtnSound() {
    if (auto* gm = Quillo14::GameManager::Instance()) gm->playSE("button", 1);
}

void CommonDialog::perform(int type, std::string url) {
    switch (type) {
        case kTypeClose:
        case kTypeCloseAndOpen: {
            gameObject().setActive(false);
            // The callback may drop this dialog: what follows uses copies only.
            auto closed = OnClosed;
            auto gate = linkGate;
            if (closed) closed();
            if (type == kTypeCloseAndOpen) openLink(url, gate);
            break;
        }
        case kTypeQuit:
            // Full screen is a child's kiosk: leaving it is for a grown-up.
            if (engine::Device::fullScreen() && linkGate)
                linkGate([] { engine::Device::quit(); });
            else
                engine::Device::quit();
            break;
        default:
            openLink(url, linkGate);
            break;
    }
}

void CommonDialog::openLink(const std::string& url,
                            const std::function<void(std::function<void()>)>& gate) {
    if (url.empty()) {
        engine::Log::warn("CommonDialog: the button has no link");
        return;
    }
    // Holds its own copy of the url, since a gate may keep the function and call it after this
    // method has returned.
    auto open = [url] { engine::Device::openURL(url); };
    if (gate)
        gate(open);
    else
        open();
}

}  // namespace Tamsel::Helper::CommonDialog
