/*
 * Reads the access log's values as strings through the Java bridge, two by static calls on the
 * helper class and one by walking from the player's current activity to the package info. Nothing
 * is cached or caught here, so each call asks Java again and a Java exception reaches the caller.
 */
#include "app/services/access_log/AccessLoggerPlatformUtility.h"

#include "sdk/bridge/AndroidPlatform.h"
#include "sdk/bridge/JavaClass.h"
#include "sdk/bridge/TamselAccessLogUtility.h"

namespace Tamsel::Helper::TamselAccessLogger {

using sdk::bridge::JavaClass;
using sdk::bridge::JavaObject;

std::string AccessLoggerPlatformUtility::AccesslogIdv2() {
    return JavaClass(sdk::bridge::TamselAccessLogUtility::kClassName)
        .callStatic<std::string>("getUserId");
}

std::string AccessLoggerPlatformUtility::AccesslogCtry() {
    return JavaClass(sdk::bridge::TamselAccessLogUtility::kClassName)
        .callStatic<std::string>("getCountry");
}

std::string AccessLoggerPlatformUtility::AccesslogApp() {
    JavaObject activity = JavaClass(sdk::bridge::AndroidPlatform::kPlayerClass)
                              .getStatic<JavaObject>("currentActivity");
    JavaObject context = activity.call<JavaObject>("getApplicationContext");
    JavaObject packageManager = context.call<JavaObject>("getPackageManager");
    auto packageName = context.call<std::string>("getPackageName");
    JavaObject info = packageManager.call<JavaObject>("getPackageInfo", packageName, 0);
    // versionCode is read as a 32-bit integer and turned into text, so 123 gives "123".
    return std::to_string(info.get<int32_t>("versionCode"));
}

}  // namespace Tamsel::Helper::TamselAccessLogger
