/*
 * Each Kick method names one Java method and passes it to kick, which builds a helper, calls it
 * with the current activity and swallows Java failures. The readiness query takes the same route
 * but needs an answer, so it checks the device language first and chooses its own result on
 * failure.
 */
#include "app/services/social/LinePlatformUtility.h"

#include "engine/device/Device.h"
#include "sdk/bridge/AndroidPlatform.h"
#include "sdk/bridge/JavaClass.h"
#include "sdk/bridge/JavaException.h"

namespace Tamsel::Helper::Line {

sdk::bridge::JavaObject LinePlatformUtility::getCurrentActivity() {
    return sdk::bridge::JavaClass(sdk::bridge::AndroidPlatform::kPlayerClass)
        .getStatic<sdk::bridge::JavaObject>("currentActivity");
}

sdk::bridge::JavaObject LinePlatformUtility::getAndroidUtility() {
    return sdk::bridge::JavaClass(kHelperClass).newObject();
}

bool LinePlatformUtility::isJP() {
    return engine::Device::systemLanguage() == "Japanese";
}

bool LinePlatformUtility::isLineReady() {
    if (!isJP()) return false;
    try {
        // The helper answers with an integer and only 1 counts as ready, so 0 or 2 gives false.
        return getAndroidUtility().call<int32_t>("isLineReady", getCurrentActivity()) == 1;
    } catch (const sdk::bridge::JavaException&) {
        // Unknown: let the caller offer LINE anyway.
        return true;
    }
}

// The name is passed to the bridge as a string, so it must match the Java method exactly. Building
// the helper and fetching the activity happen inside the try as well, so their Java exceptions are
// also absorbed.
void LinePlatformUtility::kick(const char* method) {
    try {
        getAndroidUtility().call<void>(method, getCurrentActivity());
    } catch (const sdk::bridge::JavaException&) {
        // The helper could not do it (no app, no address): nothing visible happens.
    }
}

void LinePlatformUtility::KickLineSend() {
    kick("kickLineSend");
}
void LinePlatformUtility::KickCopySentence() {
    kick("kickCopySentence");
}
void LinePlatformUtility::KickLineAddFriend() {
    kick("kickLineAddFriend");
}
void LinePlatformUtility::KickTwitterFollow() {
    kick("kickTwitterFollow");
}
void LinePlatformUtility::KickFaceBookFollow() {
    kick("kickFaceBookFollow");
}
void LinePlatformUtility::KickInstagramFollow() {
    kick("kickInstagramFollow");
}

}  // namespace Tamsel::Helper::Line
