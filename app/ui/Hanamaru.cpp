/*
 * Plays a clip and, through a routine that waits meanwhile, enables the image showing it shortly
 * afterwards.
 */
#include "app/ui/Hanamaru.h"

#include "engine/audio/ClipPlayer.h"
#include "engine/ui/RawImage.h"

namespace Tamsel::Quillo14 {

void Hanamaru::Prepare() {
    if (auto* player = videoPlayer.get()) player->prepare();
}

void Hanamaru::PlayEffect() {
    startRoutine(_PlayEffect());
}

void Hanamaru::Stop() {
    if (auto* player = videoPlayer.get()) player->stop();
}

engine::Routine Hanamaru::_PlayEffect() {
    if (auto* player = videoPlayer.get()) player->play();
    co_await engine::WaitForSeconds(kRevealDelay);
    // Does not depend on the player: without one the image is still enabled after the wait.
    if (auto* image = hanamaruRawImage.get()) image->setEnabled(true);
}

}  // namespace Tamsel::Quillo14
