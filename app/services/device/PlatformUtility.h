#pragma once

// Device questions for the rest of the app: the screen scale, phone or tablet, two long-screen
// tests, and two very short vibrations.
class PlatformUtility {
public:
    // Screen pixels per density-independent pixel: the Android display density, on iOS the
    // device's reported scale, elsewhere 1.0. Never 0 or less (1.0 then).
    static float ScreenScale();
    // Android or iOS only: the short side at least 720 dp and the long side 960 dp, or at least
    // 480 dp and 640 dp (inclusive, either orientation).
    static bool IsTablet();
    // Long side ÷ short side of the screen in pixels ≥ 1.8 (an exact 16:9 is not).
    static bool IsLongerThan16to9();
    // The same ratio ≥ 2.15.
    static bool IsLongerThan215to100();
    static void VibrateVeryShort();  // 3 ms
    static void VibrateShort();      // 6 ms
};
