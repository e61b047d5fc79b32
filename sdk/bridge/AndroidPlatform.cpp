#include "sdk/bridge/AndroidPlatform.h"

#include <algorithm>
#include <cmath>

#include "engine/device/Device.h"
#include "sdk/bridge/JavaClass.h"
#include "sdk/bridge/JavaClassBuilder.h"
#include "sdk/bridge/JavaException.h"
#include "sdk/bridge/JavaRegistry.h"

namespace sdk::bridge {
namespace {

constexpr const char* kActivity = "android.app.Activity";
constexpr const char* kContext = "android.content.Context";
constexpr const char* kPackageManager = "android.content.pm.PackageManager";
constexpr const char* kPackageInfo = "android.content.pm.PackageInfo";
constexpr const char* kWindowManager = "android.view.WindowManager";
constexpr const char* kDisplay = "android.view.Display";
constexpr const char* kDisplayMetrics = "android.util.DisplayMetrics";

struct PackageInfoPeer : JavaPeer {
    std::string packageName;
    std::string versionName;
    int32_t versionCode = 0;
};

struct DisplayMetricsPeer : JavaPeer {
    float density = 0;
    int32_t densityDpi = 0;
    int32_t heightPixels = 0;
    int32_t widthPixels = 0;
    float scaledDensity = 0;
    float xdpi = 0;
    float ydpi = 0;
};

JavaObject newOf(const char* cls, std::shared_ptr<JavaPeer> peer = nullptr) {
    return JavaClass(cls).wrap(std::move(peer));
}

// The Context methods, shared by the activity and its application context.
template <class B>
void contextMethods(B& b) {
    b.method("getPackageManager", [](JavaPeer&, const JavaArgs& a) {
        a.expect(0);
        return JavaValue(newOf(kPackageManager));
    });
    b.method("getPackageName", [](JavaPeer&, const JavaArgs& a) {
        a.expect(0);
        return JavaValue(AndroidPlatform::kPackageName);
    });
}

void fill(DisplayMetricsPeer& m) {
    const auto& p = engine::Device::profile();
    float density = std::isfinite(p.density) ? p.density : 0.0f;
    m.density = density;
    m.densityDpi = static_cast<int32_t>(std::lround(std::clamp(density, -1e6f, 1e6f) * 160.0f));
    m.heightPixels = p.screenHeight;
    m.widthPixels = p.screenWidth;
    m.scaledDensity = density;
    m.xdpi = density * 160.0f;
    m.ydpi = density * 160.0f;
}

}  // namespace

void AndroidPlatform::define(JavaRegistry& registry) {
    auto activity = std::make_shared<JavaPeer>();
    registry.define(JavaClassBuilder<>(kPlayerClass)
                        .staticField("currentActivity",
                                     [activity] { return JavaValue(newOf(kActivity, activity)); })
                        .build());

    JavaClassBuilder<> act(kActivity);
    contextMethods(act);
    act.method("getApplicationContext", [](JavaPeer&, const JavaArgs& a) {
        a.expect(0);
        return JavaValue(newOf(kContext));
    });
    act.method("getWindowManager", [](JavaPeer&, const JavaArgs& a) {
        a.expect(0);
        return JavaValue(newOf(kWindowManager));
    });
    registry.define(act.build());

    JavaClassBuilder<> ctx(kContext);
    contextMethods(ctx);
    registry.define(ctx.build());

    registry.define(
        JavaClassBuilder<>(kPackageManager)
            .method("getPackageInfo",
                    [](JavaPeer&, const JavaArgs& a) {
                        a.expect(2);
                        auto name = a.get<std::string>(0);
                        a.get<int32_t>(1);  // flags: nothing optional is served
                        if (name != kPackageName)
                            throw JavaException(
                                "android.content.pm.PackageManager$NameNotFoundException", name);
                        auto info = std::make_shared<PackageInfoPeer>();
                        info->packageName = name;
                        info->versionName = engine::Device::appVersionName();
                        info->versionCode = engine::Device::appVersionCode();
                        return JavaValue(newOf(kPackageInfo, info));
                    })
            .build());

    registry.define(
        JavaClassBuilder<PackageInfoPeer>(kPackageInfo)
            .field("packageName", [](PackageInfoPeer& p) { return JavaValue(p.packageName); })
            .field("versionName", [](PackageInfoPeer& p) { return JavaValue(p.versionName); })
            .field("versionCode", [](PackageInfoPeer& p) { return JavaValue(p.versionCode); })
            .build());

    registry.define(JavaClassBuilder<>(kWindowManager)
                        .method("getDefaultDisplay",
                                [](JavaPeer&, const JavaArgs& a) {
                                    a.expect(0);
                                    return JavaValue(newOf(kDisplay));
                                })
                        .build());

    registry.define(JavaClassBuilder<>(kDisplay)
                        .method("getMetrics",
                                [](JavaPeer&, const JavaArgs& a) {
                                    a.expect(1);
                                    auto out = a.get<JavaObject>(0);
                                    if (!out)
                                        throw JavaException("java.lang.NullPointerException",
                                                            "getMetrics(null)");
                                    auto* m = dynamic_cast<DisplayMetricsPeer*>(out.peer().get());
                                    if (!m)
                                        throw JavaException(
                                            "java.lang.IllegalArgumentException",
                                            out.className() + " is not DisplayMetrics");
                                    fill(*m);
                                    return JavaValue();
                                })
                        .build());

    using M = DisplayMetricsPeer;
    registry.define(JavaClassBuilder<M>(kDisplayMetrics)
                        .constructor([](const JavaArgs& a) {
                            a.expect(0);
                            return std::make_shared<M>();
                        })
                        .field("density", [](M& m) { return JavaValue(m.density); })
                        .field("densityDpi", [](M& m) { return JavaValue(m.densityDpi); })
                        .field("heightPixels", [](M& m) { return JavaValue(m.heightPixels); })
                        .field("widthPixels", [](M& m) { return JavaValue(m.widthPixels); })
                        .field("scaledDensity", [](M& m) { return JavaValue(m.scaledDensity); })
                        .field("xdpi", [](M& m) { return JavaValue(m.xdpi); })
                        .field("ydpi", [](M& m) { return JavaValue(m.ydpi); })
                        .build());
}

}  // namespace sdk::bridge
