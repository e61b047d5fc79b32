#include "app/scenes/PicturesAhead.h"

#include "app/scenes/art/PaintAhead.h"
#include "engine/core/World.h"

namespace Tamsel::Quillo14 {

PicturesAhead::PicturesAhead() = default;
PicturesAhead::~PicturesAhead() = default;

void PicturesAhead::update() {
    if (painting_ || pictures.empty()) return;
    // After the first frame has been drawn: that one needs the cores more.
    if (++frames_ < 2) {
        world().requestNextFrame();
        return;
    }
    painting_ = std::make_unique<art::PaintAhead>(std::move(pictures));
    pictures.clear();
}

void PicturesAhead::onDestroy() {
    painting_.reset();
}

bool PicturesAhead::wait() {
    if (!painting_) return false;
    painting_->wait();
    return true;
}

}  // namespace Tamsel::Quillo14
