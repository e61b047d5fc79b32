#pragma once
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace Tamsel::Quillo14::art {

// Paints pictures ahead of the scenes that show them, on a thread of its own, while the caller
// goes on (opens the window, builds the first scenes). Each picture is held until a scene first
// asks for it, then it is that scene's like any other; a scene asking for one still being
// painted waits for it instead of painting it again. `pictures` are calls such as art::Sky():
// only pictures without text (the font belongs to the main thread).
class ArtPrepaint {
public:
    explicit ArtPrepaint(std::vector<std::function<void()>> pictures);
    // Stops after the picture in hand and lets go of what no scene asked for.
    ~ArtPrepaint();
    ArtPrepaint(const ArtPrepaint&) = delete;
    ArtPrepaint& operator=(const ArtPrepaint&) = delete;

    // Waits until every picture is painted (or the painting stopped).
    void wait();

    // Whether the caller is the prepaint thread (the painter refuses text there).
    static bool onThisThread();

    // The title's pictures without text, those on its first screen first, then the main scene's.
    static std::vector<std::function<void()>> startupPictures();

private:
    std::vector<std::function<void()>> pictures_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace Tamsel::Quillo14::art
