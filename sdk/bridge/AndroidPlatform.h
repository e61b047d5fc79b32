#pragma once

namespace sdk::bridge {

class JavaRegistry;

// The stand-ins of the Android classes the app reaches through the bridge, answering from the
// emulated device (engine::Device) and the build's version:
//
//   PlayerActivity (kPlayerClass)    static field currentActivity: the app's activity
//   android.app.Activity             getApplicationContext, getWindowManager, and the
//                                    Context methods below
//   android.content.Context          getPackageManager, getPackageName
//   android.content.pm.PackageManager  getPackageInfo(String name, int flags): the app's own
//                                    package only, else PackageManager$NameNotFoundException
//   android.content.pm.PackageInfo   fields packageName, versionName, versionCode (int)
//   android.view.WindowManager       getDefaultDisplay
//   android.view.Display             getMetrics(DisplayMetrics out)
//   android.util.DisplayMetrics      public constructor (all zero); fields density,
//                                    densityDpi, heightPixels, widthPixels, scaledDensity,
//                                    xdpi, ydpi
//
// The metrics are the emulated screen in pixels, its density as given (also 0 or negative:
// callers decide what such a value means), densityDpi = density × 160 rounded, the same
// scaled density (font scale 1) and x/y dpi of density × 160.
class AndroidPlatform {
public:
    // The engine's Android player class, whose static field "currentActivity" holds the
    // running activity.
    static constexpr const char* kPlayerClass = "com.tamsel.engine.PlayerActivity";
    static constexpr const char* kPackageName = "com.tamsel.android.quillo14";

    // Defines the classes above in `registry` (JavaRegistry's constructor does this).
    static void define(JavaRegistry& registry);
};

}  // namespace sdk::bridge
