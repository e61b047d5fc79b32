#pragma once
#include <functional>
#include <string>
#include <tuple>

#include "engine/core/Component.h"
#include "engine/json/JsonField.h"

namespace Tamsel::Helper::CommonDialog {

// The announcement dialog the maker defines remotely: a caption and one or two buttons, each
// of which closes the dialog, opens a link, or quits the app. The document is read by the
// title screen; this component shows it. Its scene objects sit below its own object:
//   CommonDialog/Frame/Caption, CommonDialog/Frame/1Button/Button/Text,
//   CommonDialog/Frame/2Button/Button1/Text, CommonDialog/Frame/2Button/Button2/Text.
class CommonDialog : public engine::Component {
public:
    // The document, read member by member (absent ones keep these defaults).
    struct CommonDialogSettings {
        bool isDisplay = false;
        std::string caption;
        std::string button1Text;
        std::string button2Text;
        int button1Type = 0;
        int button2Type = 0;
        std::string button1Url;
        std::string button2Url;
    };

    // What a button does.
    static constexpr int kTypeClose = 0;
    static constexpr int kTypeCloseAndOpen = 1;
    static constexpr int kTypeQuit = 3;
    // Longest caption shown, in characters; longer ones are cut (the frame holds no more).
    static constexpr size_t kMaxCaptionCharacters = 600;
    // A button label is a word or two; the document comes from outside.
    static constexpr size_t kMaxButtonCharacters = 40;

    std::function<void()> OnClosed;
    CommonDialogSettings settings;
    // Where links are sent before they leave the app (an adult check, say): called with the
    // opening; empty opens at once.
    std::function<void(std::function<void()>)> linkGate;

    void SetUpDialog(CommonDialogSettings settings, std::function<void()> closeCallBack);
    void ShowDialog();
    // Closes as a close button does, without its sound (the device's back key).
    void Close();
    void ActionButton1();
    void ActionButton2();
    void PlayBtnSound();

    // The caption as shown: at most kMaxCaptionCharacters, cut between characters.
    static std::string FitCaption(const std::string& caption);
    // A button label as shown: at most kMaxButtonCharacters, cut between characters.
    static std::string FitButtonText(const std::string& label);

private:
    void perform(int type, std::string url);
    static void openLink(const std::string& url,
                         const std::function<void(std::function<void()>)>& gate);
};

inline auto jsonFields(const CommonDialog::CommonDialogSettings*) {
    using S = CommonDialog::CommonDialogSettings;
    return std::tuple{engine::jsonField("isDisplay", &S::isDisplay),
                      engine::jsonField("caption", &S::caption),
                      engine::jsonField("button1Text", &S::button1Text),
                      engine::jsonField("button2Text", &S::button2Text),
                      engine::jsonField("button1Type", &S::button1Type),
                      engine::jsonField("button2Type", &S::button2Type),
                      engine::jsonField("button1Url", &S::button1Url),
                      engine::jsonField("button2Url", &S::button2Url)};
}

}  // namespace Tamsel::Helper::CommonDialog
