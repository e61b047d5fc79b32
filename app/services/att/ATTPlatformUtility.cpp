#include "app/services/att/ATTPlatformUtility.h"

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/device/Platform.h"
#include "sdk/att/TrackingAuthorization.h"

namespace Tamsel::Helper::ATTDialog {

using sdk::att::TrackingAuthorization;

bool ATTPlatformUtility::HasTrackingPrompt() {
    return engine::Device::platform() == engine::Platform::iOS;
}

int ATTPlatformUtility::GetStatus() {
    if (!HasTrackingPrompt()) return -1;
    return static_cast<int>(TrackingAuthorization::status());
}

void ATTPlatformUtility::RequestAuthorization(engine::World& world, std::function<void(int)> done) {
    if (!HasTrackingPrompt()) return;
    // The handler keeps this pointer and not the world, so the context must still exist when the
    // platform answers.
    engine::MainThreadContext* context = &world.mainThread();
    TrackingAuthorization::requestTrackingAuthorization(
        [context, done = std::move(done)](TrackingAuthorization::Status status) {
            // The platform may answer on any thread.
            context->post([done, status] {
                // An empty callback is allowed: the request is still made, and its answer is
                // ignored.
                if (done) done(static_cast<int>(status));
            });
        });
}

float ATTPlatformUtility::IOSVersion() {
    return HasTrackingPrompt() ? TrackingAuthorization::systemVersion() : 0.f;
}

}  // namespace Tamsel::Helper::ATTDialog
