#pragma once
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/image/Image.h"

namespace engine {

class ClipPaintAhead;

// A clip of RGBA frames at a frame rate: given as images, drawn by code frame by frame, or read
// from PNG files. decode() makes every frame ready ahead of playback (drawing or decoding them
// once; a clip shared by several players decodes once), except for a clip painted on demand,
// which keeps only the few frames it painted last. Main thread only.
class FrameClip {
public:
    using Painter = std::function<Image(int frameIndex)>;

    // Null (and a log line) for no frames or a frame rate that is not positive.
    static std::shared_ptr<FrameClip> fromFrames(std::string name, std::vector<Image> frames,
                                                 double frameRate);
    static std::shared_ptr<FrameClip> fromPainter(std::string name, int frameCount,
                                                  double frameRate, Painter painter);
    // Painted while it plays: decode() paints the first frame (so a painter that cannot work
    // fails there), and frame() paints any other the first time it is asked for, keeping the
    // `keep` (at least 1) most recent. Large clips cost a few frames of memory instead of all of
    // them; a painter that draws in order can carry its work from one frame to the next.
    static std::shared_ptr<FrameClip> fromPainterOnDemand(std::string name, int frameCount,
                                                          double frameRate, Painter painter,
                                                          int keep = 2);
    // Painted in order on a thread of its own, `ahead` frames before they come due (decode()
    // starts it and waits for the first frame), so a frame shown costs the main thread no
    // painting; otherwise as fromPainterOnDemand (which it is where threads cannot start). The
    // painter runs on that thread only.
    static std::shared_ptr<FrameClip> fromPainterAhead(std::string name, int frameCount,
                                                       double frameRate, Painter painter,
                                                       int ahead = 3);
    static std::shared_ptr<FrameClip> fromPngFiles(std::string name,
                                                   std::vector<std::filesystem::path> files,
                                                   double frameRate);

    const std::string& name() const { return name_; }
    int frameCount() const { return count_; }
    double frameRate() const { return rate_; }
    double length() const { return count_ / rate_; }

    // True when every frame is ready (painted on demand: when the first one is). A frame that
    // cannot be made (a painter returning an empty image, an unreadable PNG) fails the decode
    // with a log line; it is tried again next time.
    bool decode();
    bool decoded() const { return decoded_; }
    // A decoded frame; an empty image before decoding or out of range, or when a frame painted
    // on demand cannot be made (with a log line). A frame painted on demand stays valid until
    // `keep` other frames have been painted.
    const Image& frame(int index) const;
    bool paintsOnDemand() const { return keep_ > 0; }

    // Use the factories; public only for make_shared.
    FrameClip(std::string name, int count, double rate);
    ~FrameClip();
    FrameClip(const FrameClip&) = delete;
    FrameClip& operator=(const FrameClip&) = delete;

private:
    std::string name_;
    int count_ = 0;
    double rate_ = 1;
    std::vector<Image> frames_;
    Painter painter_;
    // On demand: the frames painted last, most recent first, with their indices.
    int keep_ = 0;
    mutable std::list<std::pair<int, Image>> recent_;  // nodes stay put: references hold
    std::vector<std::filesystem::path> files_;
    int ahead_ = 0;  // painted ahead: how many frames
    std::unique_ptr<ClipPaintAhead> painting_;
    bool decoded_ = false;
};

}  // namespace engine
