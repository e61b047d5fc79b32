#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/core/PictureDecoder.h"
#include "app/ui/UguiCanvas.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"
#include "engine/tween/Sequence.h"

namespace engine::ui {
class RawImage;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Tamsel::Quillo14 {

// The highlight album: a framed panel dropping in from above that shows the day's screenshots
// one at a time, newest first, with the time each was taken, paged with a left (newer) and a
// right (older) button. Each picture is read and decoded off the main thread (PictureDecoder)
// when its page is shown, its neighbours' too, so paging shows a picture decoded ahead; it fades
// in once there. Only the page shown and its neighbours keep theirs; all go when the album
// closes.
class UguiCanvasHighlight : public UguiCanvas {
public:
    static constexpr float kFrameRestY = -9.4f;
    static constexpr float kFrameAboveY = 150;
    static constexpr float kMoveSeconds = 0.3f;
    static constexpr float kHideFadeSeconds = 0.2f;
    static constexpr float kPictureFadeSeconds = 0.5f;
    // Album files are 594 × 1056; anything far larger is not one of ours.
    static constexpr uint32_t kMaxPictureSide = 4096;
    static constexpr uintmax_t kMaxFileBytes = 32u << 20;

    engine::Event<> OnClose;
    engine::Ref<engine::ui::RectTransform> frameRT;  // "FitArea/Frame"
    engine::Ref<engine::ui::CanvasGroup> frameCG;
    std::vector<std::string> fileList;  // newest first, taken when created
    engine::Ref<engine::GameObject> leftButton;
    engine::Ref<engine::GameObject> rightButton;
    engine::Ref<engine::ui::RawImage> rawImage;  // carries its own canvas group
    engine::Ref<engine::ui::Text> dateText;
    int currentPageIndex = 0;

    void awake() override;
    void start() override {}

    void Setup();
    void ShowWithAnimation(float delay, std::function<void()> completeHandler) override;
    void HideWithAnimation(float delay, std::function<void()> completeHandler) override;
    void SetPage(int i);
    void ActionNext();
    void ActionPrev();
    void ActionClose();

    // "yyyy/MM/dd HH:mm" in Japanese, "dd MMM yyyy hh:mm tt" (English month and AM/PM) else.
    static std::string FormatDate(const engine::DateTime& local, bool japanese);

    // The pictures decoded or under way (tests).
    size_t picturesHeld() const { return pictures_.size(); }

private:
    struct Held {
        std::string path;
        PictureDecoder::PicturePtr picture;
    };
    PictureDecoder::PicturePtr pictureOf(const std::string& path);
    void showPicture(const std::shared_ptr<engine::Texture>& texture);

    engine::Sequence show_, hide_;
    std::vector<Held> pictures_;
    uint64_t pageSerial_ = 0;  // a picture that arrives after its page was left is not shown
};

}  // namespace Tamsel::Quillo14
