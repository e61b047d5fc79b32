#pragma once
#include <optional>

// The Android display metrics, read once through the Java bridge at the first use of any
// property and never refreshed. Off Android every property stays 0. A failure of the bridge
// while reading is passed to the caller (sdk::bridge::JavaException) and the next use tries
// again.
class DisplayMetricsAndroid {
public:
    static float Density();  // 1.0 when the device reports 0 or less
    static int DensityDPI();
    static int HeightPixels();
    static int WidthPixels();
    static float ScaledDensity();
    static float XDPI();
    static float YDPI();

    // Forgets what was read, so the next use reads again (tests: a real device's metrics are
    // read once per run).
    static void Reset();

private:
    struct Values {
        float density = 0;
        int densityDpi = 0;
        int heightPixels = 0;
        int widthPixels = 0;
        float scaledDensity = 0;
        float xdpi = 0;
        float ydpi = 0;
    };
    static const Values& values();
    static std::optional<Values>& cache();  // main thread only
    static Values read();
};
