#include "engine/render/FrameBase.h"

#include <algorithm>

#include "engine/render/FrameDamage.h"

namespace engine {

namespace {
// A picture is made when a frame redraws at least 1 / this of the screen under commands that
// stay the same: below that, drawing the area is about as cheap as copying it.
constexpr size_t kLargeShare = 4;
// Frames without use after which the picture's memory goes back (a fade is over).
constexpr int kIdleFrames = 30;
// Changed frames in a row over the same leading commands after which a picture is made however
// little they redraw: one thing dragged or moving over a still screen.
// A picture that served fewer frames than kPaidOff before it had to go did not pay for its
// making: the streak asked for the next one doubles (up to kMostSteady), so a screen whose
// depths keep changing is not drawn twice over.
constexpr int kSteadyFrames = 3;
constexpr int kMostSteady = 48;
constexpr int kPaidOff = 8;
// Changed frames in a row that keep more leading commands than the picture holds (a chip
// dragged after the curtain that made the picture has gone) before it is drawn anew to hold
// them: about what drawing the picture once costs in frames that draw those commands again.
constexpr int kDeeperFrames = 8;
// The frames a picture drawn anew is counted on to serve when weighing what it saves.
constexpr size_t kDeeperPays = 16;
}  // namespace

size_t FrameBase::safeCut(const std::vector<DrawCommand>& commands, size_t cut, int width,
                          int height) {
    cut = std::min(cut, commands.size());
    if (cut == 0) return 0;
    const DrawCommand& first = commands.front();
    if (first.kind != DrawCommand::Kind::Clear || first.clip.x0 > 0 || first.clip.y0 > 0 ||
        first.clip.x1 < width || first.clip.y1 < height)
        return 0;
    std::vector<const void*> later;
    for (size_t i = cut; i < commands.size(); ++i) {
        if (commands[i].stencil) later.push_back(commands[i].stencil);
        if (commands[i].writes) later.push_back(commands[i].writes);
    }
    if (later.empty()) return cut;
    for (size_t i = 0; i < cut; ++i)
        if (commands[i].writes &&
            std::find(later.begin(), later.end(), commands[i].writes) != later.end())
            return i;
    return cut;
}

bool FrameBase::deepen(const DrawList& list, size_t same, const std::vector<PixelRect>& areas,
                       int width, int height) {
    // Only changed frames tell what stays put; an unchanged one draws nothing anyway.
    if (areas.empty()) return false;
    if (same <= count_) {
        deeper_ = 0;
        return false;
    }
    deeperSame_ = deeper_ > 0 ? std::min(deeperSame_, same) : same;
    if (++deeper_ < std::max(needed_, kDeeperFrames)) return false;
    const std::vector<DrawCommand>& commands = list.frame();
    const size_t cut = safeCut(commands, deeperSame_, width, height);
    if (cut <= count_) return false;
    // The picture holds the first count_ commands already: the ones it would add are drawn over
    // it, unless one of them uses a stencil (whose contents the frames keep only in their areas).
    bool over = true;
    size_t added = 0, all = 0;
    for (size_t i = 0; i < cut; ++i) {
        const PixelRect reach = FrameDamage::areaOf(commands[i], width, height);
        const size_t pixels = static_cast<size_t>(std::max(reach.x1 - reach.x0, 0)) *
                              static_cast<size_t>(std::max(reach.y1 - reach.y0, 0));
        all += pixels;
        if (i < count_) continue;
        added += pixels;
        over = over && !commands[i].stencil && !commands[i].writes;
    }
    // Worth it when what those commands draw again in a frame's areas, over the frames a
    // picture is counted on to serve, passes drawing them into the picture.
    size_t redrawn = 0;
    for (size_t i = count_; i < cut; ++i) {
        const PixelRect reach = FrameDamage::areaOf(commands[i], width, height);
        for (const PixelRect& r : areas) {
            const PixelRect both = reach.intersect(r);
            redrawn +=
                static_cast<size_t>(both.x1 - both.x0) * static_cast<size_t>(both.y1 - both.y0);
        }
    }
    if (redrawn * kDeeperPays < (over ? added : all)) return false;
    if (over)
        list.drawRangeInto(picture_, count_, cut);
    else
        list.drawLeadingInto(picture_, cut);
    count_ = cut;
    deeper_ = 0;
    served_ = 1;
    return true;
}

size_t FrameBase::prepare(const DrawList& list, size_t same, const std::vector<PixelRect>& areas,
                          const Texture& target, bool targetIsSame) {
    const std::vector<DrawCommand>& commands = list.frame();
    const int w = target.width(), h = target.height();
    if (count_ > 0 && (same < count_ || picture_.width() != w || picture_.height() != h ||
                       safeCut(commands, count_, w, h) != count_)) {
        needed_ = served_ < kPaidOff ? std::min(needed_ * 2, kMostSteady) : kSteadyFrames;
        count_ = 0;
        steady_ = 0;
        deeper_ = 0;
    }
    if (count_ > 0) {
        idle_ = 0;
        ++used_;
        ++served_;
        if (deepen(list, same, areas, w, h)) ++made_;
        return count_;
    }
    size_t pixels = 0;
    for (const PixelRect& r : areas)
        pixels += static_cast<size_t>(r.x1 - r.x0) * static_cast<size_t>(r.y1 - r.y0);
    // The leading commands every changed frame of the streak kept.
    if (same == 0) {
        steady_ = 0;  // nothing to go by, or everything changed
    } else if (!areas.empty()) {
        steadySame_ = steady_ > 0 ? std::min(steadySame_, same) : same;
        ++steady_;
    }
    const bool large = pixels * kLargeShare >= static_cast<size_t>(w) * static_cast<size_t>(h);
    const size_t cut = safeCut(commands, large ? same : steadySame_, w, h);
    // A fade's first frame makes one at once, unless pictures have been going to waste. The
    // first command alone (the clear) is not worth one.
    const int want = large && needed_ == kSteadyFrames ? 1 : needed_;
    if (cut <= 1 || steady_ < want) {
        if (!picture_.empty() && ++idle_ > kIdleFrames) picture_ = Texture();
        return 0;
    }
    if (picture_.width() != w || picture_.height() != h) picture_.resize(w, h);
    // Something came over the last frame (a curtain or a panel starting to fade in): what lies
    // beneath is on the screen already.
    if (targetIsSame && cut == same) {
        list.copyInto(picture_, target);
        ++copied_;
    } else {
        list.drawLeadingInto(picture_, cut);
    }
    count_ = cut;
    steady_ = 0;
    deeper_ = 0;
    served_ = 1;
    idle_ = 0;
    ++made_;
    ++used_;
    return count_;
}

}  // namespace engine
