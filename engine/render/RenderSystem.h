#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/System.h"
#include "engine/image/Image.h"
#include "engine/render/Display.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RowSpans.h"
#include "engine/render/Texture.h"

namespace engine {

class Camera;
class World;

// Draws the world every frame (the World's render hook) into a framebuffer at the size the
// display shows (the emulated screen's, or a window's picture of it), then hands it to the
// display. Captures are drawn at the emulated screen's size whatever the display.
//
// A frame: the screen is cleared to black; cameras with an off-screen target draw into it, then
// the screen cameras, each in ascending depth (ties: hierarchy order); a camera clears (if it
// does), draws its world sprite renderers, then runs the passes registered here for it (the UI
// module draws its canvases there); after the last camera the passes run once more with
// camera == null (overlay stage).
//
// Add it with world.addSystem<RenderSystem>(world, display); without a display it runs headless
// at 1080 × 1920.
class RenderSystem : public System {
public:
    using Pass = std::function<void(RenderContext&)>;

    explicit RenderSystem(World& world, std::unique_ptr<Display> display = nullptr);
    ~RenderSystem() override;

    Display& display() { return *display_; }
    // The emulated screen (the display's size).
    int screenWidth() const { return display_->width(); }
    int screenHeight() const { return display_->height(); }

    // Passes run in ascending order (ties: the order added), for every camera and the overlay
    // stage. Returns an id for removePass.
    int addPass(Pass pass, int order = 0);
    void removePass(int id);

    // Threads that rasterize a frame, the main thread included (1: the main thread alone), taken
    // from the engine's TaskPool (so at most as many as it has). The default is the cores the
    // process may use, at most 4. The pixels never depend on it: the
    // target is split into bands of whole rows, and every row is drawn the same whichever thread
    // does it.
    void setRenderThreads(int threads);
    int renderThreads() const { return threads_; }

    // --fast: skip drawing frames when the display is not visible. Captures still render.
    void setSkipUnseenFrames(bool on) { skipUnseen_ = on; }
    bool skipUnseenFrames() const { return skipUnseen_; }

    void render(World& world) override;
    // Busy while the frames drawn change: something the other systems do not know of moves.
    // Not when a component named the time of its next change (the quiet life's next pose):
    // the frame after its pose would only show the same picture again.
    double secondsUntilDue(const World& world) const override;
    // Draws one full frame into the framebuffer now (does not present it).
    void drawFrame();
    // The last frame drawn, at the display's draw size.
    const Texture& framebuffer() const { return framebuffer_; }
    uint64_t framesDrawn() const { return framesDrawn_; }

    // A frame's draws are recorded and compared with the last frame's; only the rows where
    // they differ are rasterized (the framebuffer still holds the rest), and the display is
    // given only those. Off: every row of every frame is rasterized.
    void setDamageTracking(bool on);
    bool damageTracking() const { return damageTracking_; }
    // While the first draws of the frames stay the same and the ones after them redraw much of
    // the screen (a fade over a still screen), the pixels of the first are kept in a picture
    // and each frame starts from a copy of it. On by default; the pixels never depend on it.
    void setKeepBase(bool on);
    // Frames drawn from a kept picture, and pictures made (of them, those copied from the
    // screen as the frame before left it: something came over it).
    uint64_t framesFromBase() const;
    uint64_t basesMade() const;
    uint64_t basesCopied() const;
    // Textured draws whose tint alone changes from frame to frame (a layer fading) keep what they
    // sample and blend that with each new tint instead of sampling their textures again. On by
    // default; the pixels never depend on it.
    void setKeepSamples(bool on);
    // Sampled layers made, and draws made from them.
    uint64_t sampledLayersMade() const;
    uint64_t drawsFromSamples() const;
    // The rows the last drawn frame rasterized (empty: it looked like the one before).
    const RowSpans& lastDamage() const { return damage_; }
    // Frames drawn that looked exactly like the one before.
    uint64_t unchangedFrames() const { return unchangedFrames_; }
    // Self-check for tests: every frame drawn by rows is compared byte for byte with all of its
    // draws rasterized on every row. Counts frames checked and frames that differed.
    void setDamageCheck(bool on) { damageCheck_ = on; }
    uint64_t damageChecks() const { return damageChecks_; }
    uint64_t damageCheckFailures() const { return damageCheckFailures_; }

    // The whole screen as a normal frame shows it now, at the emulated screen's size, as an RGB
    // image (drawn apart from the frames when the display draws them at another size).
    Image captureScreen();
    // One camera (its world sprites and its passes, as in a normal frame) into an off-screen
    // target of w × h, read back as an RGB image. The camera's own target is left as it was.
    // The off-screen target is kept for the next capture of the same size.
    Image renderCameraToImage(Camera& camera, int width, int height);
    // The same into a texture the caller owns (kept at its size).
    void renderCamera(Camera& camera, Texture& target);

private:
    struct PassEntry {
        int id;
        int order;
        Pass fn;
    };

    void runPasses(Camera* camera, Rasterizer& r);
    void drawCamera(Camera& camera, Texture& target);
    void drawScreenCamera(Camera& camera, Rasterizer& screen);
    // Every camera and the overlay stage into `screen`'s target, recorded into its list.
    void drawScene(Rasterizer& screen);
    void finishFrame(class DrawList& list);
    // The threads for a target (threads_ − 1 of them help), or null when it is drawn on the
    // main thread alone.
    class TaskPool* pool(const Texture& target) const;

    World& world_;
    std::unique_ptr<Display> display_;
    Texture framebuffer_;
    std::vector<PassEntry> passes_;
    int nextPassId_ = 1;
    bool skipUnseen_ = false;
    uint64_t framesDrawn_ = 0;
    std::unique_ptr<class FrameGatherer> gatherer_;
    int threads_ = 1;
    std::shared_ptr<Texture> captureTarget_;
    std::unique_ptr<Texture> captureFrame_;  // the screen's size, when frames are drawn smaller

    bool damageTracking_ = true;
    std::unique_ptr<class FrameDamage> frameDamage_;
    std::unique_ptr<class FrameBase> frameBase_;
    bool keepBase_ = true;
    std::unique_ptr<class SampledLayers> sampledLayers_;
    bool keepSamples_ = true;
    RowSpans damage_;
    RowSpans unpresented_;  // drawn since the display last got a frame (captures draw too)
    std::vector<PixelRect> unpresentedAreas_;  // the same, by the areas drawn
    uint64_t unchangedFrames_ = 0;
    bool damageCheck_ = false;
    uint64_t damageChecks_ = 0, damageCheckFailures_ = 0;
    std::unique_ptr<Texture> checkTarget_;
};

}  // namespace engine
