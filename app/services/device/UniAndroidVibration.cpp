/*
 * Calls the Java vibration plug-in; Vibrate() and DefineJavaClass() take the class name from the
 * same build setting, so the class defined is also the class called.
 */
#include "app/services/device/UniAndroidVibration.h"

#include "app/core/BuildConfig.h"
#include "sdk/bridge/JavaClass.h"
#include "sdk/bridge/VibrationPlugin.h"

const std::string& UniAndroidVibration::PackageClassPath() {
    return Tamsel::Quillo14::BuildConfig::current().vibrationPluginClass;
}

void UniAndroidVibration::Vibrate(int milliseconds) {
    sdk::bridge::JavaClass(PackageClassPath()).callStatic<void>("vibrate", int32_t{milliseconds});
}

void UniAndroidVibration::DefineJavaClass() {
    sdk::bridge::VibrationPlugin::define(PackageClassPath());
}
