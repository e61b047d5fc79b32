#include "app/ui/UguiCanvasHighlight.h"

#include <fmt/format.h>

#include <filesystem>

#include "app/core/GameManager.h"
#include "engine/core/Log.h"
#include "engine/image/PngCodec.h"
#include "engine/render/Texture.h"
#include "engine/storage/FileSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace Tamsel::Quillo14 {
namespace {

// Reads four bytes, most significant first: 00 00 02 52 gives 594. The caller must make sure that
// at + 3 lies inside the buffer.
uint32_t bigEndian(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) |
           uint32_t{b[at + 3]};
}

// The picture of one album file, or null (with a log line) when it cannot be shown. Runs on the
// decoder's thread.
std::shared_ptr<engine::Texture> loadPicture(const std::string& path) {
    // With an error code the size query reports a missing file instead of throwing. The code has
    // to be tested before size, which means nothing after a failure.
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        engine::Log::warn("Highlight: {} is gone, its page stays empty", path);
        return nullptr;
    }
    if (size > UguiCanvasHighlight::kMaxFileBytes) {
        engine::Log::warn("Highlight: {} is too large to be an album picture", path);
        return nullptr;
    }
    auto bytes = engine::FileSystem::readFile(path);
    if (!bytes) return nullptr;
    // The header's size is checked before the decoder takes memory for the pixels.
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes reach just past the two dimensions, so the reads at 16 and 20 below stay in range.
    if (bytes->size() < 24 || !std::equal(kSignature, kSignature + 8, bytes->begin())) {
        engine::Log::warn("Highlight: {} is not a PNG picture", path);
        return nullptr;
    }
    // In a PNG the 8-byte signature is followed by the first chunk's length and type, 4 bytes
    // each, so the width starts at byte 16 and the height at byte 20.
    const uint32_t w = bigEndian(*bytes, 16), h = bigEndian(*bytes, 20);
    if (w == 0 || h == 0 || w > UguiCanvasHighlight::kMaxPictureSide ||
        h > UguiCanvasHighlight::kMaxPictureSide) {
        engine::Log::warn("Highlight: {} has an unlikely size {} x {}", path, w, h);
        return nullptr;
    }
    auto image = engine::PngCodec::decode(*bytes);
    if (!image) {
        engine::Log::warn("Highlight: {} could not be decoded", path);
        return nullptr;
    }
    return engine::Texture::fromImage(*image);
}

}  // namespace

std::string UguiCanvasHighlight::FormatDate(const engine::DateTime& d, bool japanese) {
    if (japanese)
        return fmt::format("{:04}/{:02}/{:02} {:02}:{:02}", d.year, d.month, d.day, d.hour,
                           d.minute);
    static constexpr const char* kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // A month outside 1 to 12 is shown as January, which keeps the table index in range.
    const int month = d.month >= 1 && d.month <= 12 ? d.month : 1;
    // Hours 0 and 12 both read as 12, and AM or PM tells them apart: 0:05 becomes 12:05 AM and
    // 13:05 becomes 01:05 PM.
    const int hour12 = d.hour % 12 == 0 ? 12 : d.hour % 12;
    return fmt::format("{:02} {} {:04} {:02}:{:02} {}", d.day, kMonths[month - 1], d.year, hour12,
                       d.minute, d.hour < 12 ? "AM" : "PM");
}

void UguiCanvasHighlight::awake() {
    UguiCanvas::awake();
    if (auto* frame = gameObject().find("FitArea/Frame")) {
        frameRT = &engine::ui::RectTransform::of(*frame);
        frameCG = frame->getComponent<engine::ui::CanvasGroup>();
    }
    if (!frameRT || !frameCG)
        engine::Log::error("UguiCanvasHighlight '{}' lacks its frame", name());
    Setup();
}

// Takes the list as it is now; pictures added later appear only after another call. Without a
// manager the list keeps what it had.
void UguiCanvasHighlight::Setup() {
    if (auto* gm = GameManager::Instance()) fileList = gm->GetScreenShotList();
}

void UguiCanvasHighlight::ShowWithAnimation(float delay, std::function<void()> completeHandler) {
    // A closing still under way would otherwise finish by hiding the layer and dropping the
    // picture after the album has opened again.
    hide_.kill();
    Show();
    auto& tm = engine::TweenManager::of(world());
    engine::Sequence s = tm.sequence();
    if (frameRT) {
        s.append(engine::ui::UiTweens::anchorPosY(*frameRT, kFrameRestY, kMoveSeconds));
        if (frameCG) s.join(engine::ui::UiTweens::fade(*frameCG, 1, kMoveSeconds));
        // The sequence is built from the middle outwards: the move first, then the delay in front
        // of it, then the jump above the screen in front of both. With a delay of 0.5 s the frame
        // is placed at once, waits, and moves from 0.5 to 0.8 s.
        s.prependInterval(delay);
        s.prepend(engine::ui::UiTweens::anchorPosY(*frameRT, kFrameAboveY, 0));
        if (frameCG) s.join(engine::ui::UiTweens::fade(*frameCG, 0, 0));
    }
    s.onComplete([h = std::move(completeHandler)] {
        if (h) h();
    });
    s.setTarget(gameObject()).play();
    show_ = s;
    currentPageIndex = 0;
    SetPage(0);
}

void UguiCanvasHighlight::HideWithAnimation(float delay, std::function<void()> completeHandler) {
    show_.kill();
    auto& tm = engine::TweenManager::of(world());
    engine::Sequence s = tm.sequence();
    s.appendInterval(delay);
    if (frameRT) s.append(engine::ui::UiTweens::anchorPosY(*frameRT, kFrameAboveY, kMoveSeconds));
    if (frameCG) s.join(engine::ui::UiTweens::fade(*frameCG, 0, kHideFadeSeconds));
    engine::Ref<UguiCanvasHighlight> self(this);
    s.onComplete([self, h = std::move(completeHandler)] {
        if (h) h();
        if (!self) return;
        self->Hide();
        // The pictures are not needed until the album opens again.
        if (self->rawImage) self->rawImage->setTexture(nullptr);
        self->pictures_.clear();
        ++self->pageSerial_;
    });
    s.setTarget(gameObject()).play();
    hide_ = s;
}

void UguiCanvasHighlight::SetPage(int i) {
    const int count = static_cast<int>(fileList.size());
    if (i < 0 || i >= count) {
        engine::Log::warn("Highlight: no page {} among {}", i, count);
        if (leftButton) leftButton->setActive(false);
        if (rightButton) rightButton->setActive(false);
        return;
    }
    const std::string& path = fileList[static_cast<size_t>(i)];
    auto written = engine::FileSystem::lastWriteSystemTime(path);
    engine::Log::info("{}", path);
    engine::Log::info("{}", written
                                ? engine::WallClock::format(engine::WallClock::toLocal(*written),
                                                            "yyyy-MM-dd HH:mm:ss")
                                : std::string("(no time)"));
    if (leftButton) leftButton->setActive(i > 0);
    if (rightButton) rightButton->setActive(i < count - 1);
    engine::ui::CanvasGroup* pictureCG =
        rawImage ? rawImage->gameObject().getComponent<engine::ui::CanvasGroup>() : nullptr;
    if (pictureCG) pictureCG->setAlpha(0);
    if (dateText)
        dateText->setText(
            written ? FormatDate(engine::WallClock::toLocal(*written), GameManager::isJA())
                    : std::string());
    // The page's picture and its neighbours' are kept; the others go.
    std::vector<Held> keep;
    for (int n : {i, i - 1, i + 1}) {
        if (n < 0 || n >= count) continue;
        const std::string& p = fileList[static_cast<size_t>(n)];
        keep.push_back({p, pictureOf(p)});
    }
    pictures_ = std::move(keep);
    const PictureDecoder::PicturePtr& picture = pictures_.front().picture;
    const uint64_t serial = ++pageSerial_;
    if (picture->isDone()) {
        showPicture(picture->texture);
        return;
    }
    if (rawImage) rawImage->setTexture(nullptr);
    engine::Ref<UguiCanvasHighlight> self(this);
    picture->onCompleted([self, serial, picture = picture.get()](engine::AsyncOperation&) {
        if (self && self->pageSerial_ == serial) self->showPicture(picture->texture);
    });
}

PictureDecoder::PicturePtr UguiCanvasHighlight::pictureOf(const std::string& path) {
    for (const Held& h : pictures_)
        if (h.path == path) return h.picture;
    return PictureDecoder::of(world()).post([path](std::string&) { return loadPicture(path); });
}

void UguiCanvasHighlight::showPicture(const std::shared_ptr<engine::Texture>& texture) {
    if (rawImage) rawImage->setTexture(texture);
    engine::ui::CanvasGroup* pictureCG =
        rawImage ? rawImage->gameObject().getComponent<engine::ui::CanvasGroup>() : nullptr;
    // A page without a picture stays empty; the paging buttons still work.
    if (texture && pictureCG) engine::ui::UiTweens::fade(*pictureCG, 1, kPictureFadeSeconds);
}

// The index is not clamped. It stays in range because SetPage() switches off the button that would
// lead past either end.
void UguiCanvasHighlight::ActionNext() {
    currentPageIndex += 1;
    SetPage(currentPageIndex);
    if (auto* gm = GameManager::Instance()) gm->playSE("button_change", 1);
}

void UguiCanvasHighlight::ActionPrev() {
    currentPageIndex -= 1;
    SetPage(currentPageIndex);
    if (auto* gm = GameManager::Instance()) gm->playSE("button_change", 1);
}

void UguiCanvasHighlight::ActionClose() {
    if (auto* gm = GameManager::Instance()) gm->playSE("button", 1);
    // With a listener attached, closing is left to it; without one the layer hides at once, with
    // no animation.
    if (OnClose.count() > 0)
        OnClose.raise();
    else
        Hide();
}

}  // namespace Tamsel::Quillo14
