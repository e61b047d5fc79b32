#pragma once
#include <functional>
#include <vector>

#include "app/scenes/art/ArtLibrary.h"

namespace Tamsel::Quillo14::art {

// While one lives on a thread, the art library paints nothing there for `cached` pictures: it
// hands out a stand-in of the picture's size (an empty texture) and keeps how to paint it, for
// the layer that shows it to paint on first sight (PicturesWhileShown). A builder opens one
// around a panel nobody sees at first, so the scene's first frame does not pay for it and its
// memory is spent only while the panel is open.
class DeferredPictures {
public:
    struct Recipe {
        SpritePtr standIn;
        std::function<SpritePtr()> paint;  // the picture itself, from the cache
    };

    DeferredPictures();
    ~DeferredPictures();
    DeferredPictures(const DeferredPictures&) = delete;
    DeferredPictures& operator=(const DeferredPictures&) = delete;

    // The recipes handed out so far (the scope stays open).
    std::vector<Recipe> take();

    // The scope open on this thread, if any.
    static DeferredPictures* current();
    // Whether `sprite` is a stand-in (its texture holds no pixels).
    static bool isStandIn(const SpritePtr& sprite);

    void add(Recipe r) { recipes_.push_back(std::move(r)); }

private:
    std::vector<Recipe> recipes_;
    DeferredPictures* previous_;
};

}  // namespace Tamsel::Quillo14::art
