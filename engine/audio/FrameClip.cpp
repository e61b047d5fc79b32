#include "engine/audio/FrameClip.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/ClipPaintAhead.h"
#include "engine/core/Log.h"
#include "engine/core/Threads.h"
#include "engine/image/PngCodec.h"

namespace engine {

namespace {
bool validShape(const std::string& name, size_t count, double rate) {
    // Written as !(rate > 0) so that NaN fails as well. The upper limit also keeps the casts of
    // the count to int in range.
    if (count == 0 || count > 100000 || !(rate > 0) || !std::isfinite(rate)) {
        Log::error("FrameClip '{}': needs frames and a positive frame rate ({} frames, {} fps)",
                   name, count, rate);
        return false;
    }
    return true;
}
// frame() returns a reference, so its failure cases need an image that outlives the call.
const Image kNoFrame;
}  // namespace

FrameClip::FrameClip(std::string name, int count, double rate)
    : name_(std::move(name)), count_(count), rate_(rate) {}

FrameClip::~FrameClip() = default;

std::shared_ptr<FrameClip> FrameClip::fromFrames(std::string name, std::vector<Image> frames,
                                                 double frameRate) {
    if (!validShape(name, frames.size(), frameRate)) return nullptr;
    auto c =
        std::make_shared<FrameClip>(std::move(name), static_cast<int>(frames.size()), frameRate);
    c->frames_ = std::move(frames);
    c->decoded_ = true;
    return c;
}

std::shared_ptr<FrameClip> FrameClip::fromPainter(std::string name, int frameCount,
                                                  double frameRate, Painter painter) {
    // A negative count is refused before the cast would turn it into a huge size.
    if (!painter || frameCount < 0 || !validShape(name, static_cast<size_t>(frameCount), frameRate))
        return nullptr;
    auto c = std::make_shared<FrameClip>(std::move(name), frameCount, frameRate);
    c->painter_ = std::move(painter);
    return c;
}

std::shared_ptr<FrameClip> FrameClip::fromPainterOnDemand(std::string name, int frameCount,
                                                          double frameRate, Painter painter,
                                                          int keep) {
    auto c = fromPainter(std::move(name), frameCount, frameRate, std::move(painter));
    // At least 1, since keep_ also selects the mode: 0 would make decode() produce all the frames.
    if (c) c->keep_ = std::max(keep, 1);
    return c;
}

std::shared_ptr<FrameClip> FrameClip::fromPainterAhead(std::string name, int frameCount,
                                                       double frameRate, Painter painter,
                                                       int ahead) {
    auto c = fromPainterOnDemand(std::move(name), frameCount, frameRate, std::move(painter));
    if (c && Threads::available()) c->ahead_ = std::max(ahead, 1);
    return c;
}

std::shared_ptr<FrameClip> FrameClip::fromPngFiles(std::string name,
                                                   std::vector<std::filesystem::path> files,
                                                   double frameRate) {
    if (!validShape(name, files.size(), frameRate)) return nullptr;
    auto c =
        std::make_shared<FrameClip>(std::move(name), static_cast<int>(files.size()), frameRate);
    c->files_ = std::move(files);
    return c;
}

bool FrameClip::decode() {
    if (decoded_) return true;
    if (keep_ > 0) {
        if (ahead_ > 0 && !painting_)
            painting_ = std::make_unique<ClipPaintAhead>(count_, ahead_, painter_);
        Image first = painting_ ? painting_->take(0) : painter_(0);
        if (first.empty()) {
            Log::error("FrameClip '{}': frame 0 could not be made", name_);
            return false;
        }
        recent_.clear();
        recent_.emplace_back(0, std::move(first));
        decoded_ = true;
        return true;
    }
    std::vector<Image> frames;
    frames.reserve(static_cast<size_t>(count_));
    for (int i = 0; i < count_; ++i) {
        Image img;
        if (painter_) {
            img = painter_(i);
        } else if (auto png = PngCodec::decodeFile(files_[static_cast<size_t>(i)])) {
            img = std::move(*png);
        }
        if (img.empty()) {
            Log::error("FrameClip '{}': frame {} could not be made", name_, i);
            return false;
        }
        frames.push_back(std::move(img));
    }
    frames_ = std::move(frames);
    decoded_ = true;
    return true;
}

const Image& FrameClip::frame(int index) const {
    if (!decoded_ || index < 0 || index >= count_) return kNoFrame;
    if (keep_ == 0) return frames_[static_cast<size_t>(index)];
    for (auto it = recent_.begin(); it != recent_.end(); ++it)
        if (it->first == index) {
            recent_.splice(recent_.begin(), recent_, it);
            return it->second;
        }
    Image img = painting_ ? painting_->take(index) : painter_(index);
    if (img.empty()) {
        Log::error("FrameClip '{}': frame {} could not be made", name_, index);
        return kNoFrame;
    }
    if (static_cast<int>(recent_.size()) >= keep_) recent_.pop_back();
    recent_.emplace_front(index, std::move(img));
    return recent_.front().second;
}

}  // namespace engine
