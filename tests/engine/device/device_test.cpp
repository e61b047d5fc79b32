#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/device/Device.h"

using namespace engine;

TEST(Device, PresetsHaveTheirScreensAndSafeAreasInsideThem) {
    struct Case {
        const char* name;
        int w, h;
    } cases[] = {{"phone", 1080, 2400}, {"phone-16x9", 1080, 1920}, {"tablet", 1536, 2048}};
    for (auto& c : cases) {
        auto p = DeviceProfile::preset(c.name);
        // Stops the test here when a preset is missing, since the lines below dereference it.
        ASSERT_TRUE(p) << c.name;
        EXPECT_EQ(p->screenWidth, c.w);
        EXPECT_EQ(p->screenHeight, c.h);
        EXPECT_GE(p->safeArea.x, 0);
        EXPECT_GE(p->safeArea.y, 0);
        EXPECT_LE(p->safeArea.xMax(), c.w);
        EXPECT_LE(p->safeArea.yMax(), c.h);
    }
    auto phone = DeviceProfile::preset("phone");
    EXPECT_LT(phone->safeArea.height, 2400);  // the notch and the inset are outside it
    EXPECT_FALSE(DeviceProfile::preset("watch"));
}

TEST(Device, OpenURLRecordsAndRefusesUnknownSchemes) {
    LogCapture cap;
    Device::setLaunchOpener(false);
    // The count of three below holds only when the record starts out empty.
    Device::clearOpenedURLs();
    Device::openURL("market://details?id=com.tamsel.android.quillo14");
    Device::openURL("https://example.com/a;b&c|d");
    Device::openURL("file:///etc/passwd");
    auto opened = Device::openedURLs();
    // The refused link is recorded like the others. Its refusal shows only in the log.
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[1], "https://example.com/a;b&c|d");
    EXPECT_TRUE(cap.contains("refused for a link of an unknown kind: file:///etc/passwd"));
    EXPECT_FALSE(cap.contains("refused for a link of an unknown kind: https"));
}

TEST(Device, QuitRunsTheInstalledHandler) {
    int quits = 0;
    Device::setQuitHandler([&] { ++quits; });
    Device::quit();
    // Clears the handler while quits still exists, because the lambda refers to it. The second
    // quit must then leave the counter at 1.
    Device::setQuitHandler(nullptr);
    Device::quit();
    EXPECT_EQ(quits, 1);
}

// A link with a control character (which could turn into an option or a second link for the
// opener) or without a host is refused before it reaches the opener; the log shows it escaped.
TEST(Device, OpenURLRefusesControlCharactersAndLinksWithoutAHost) {
    Device::setLaunchOpener(false);
    struct Case {
        std::string url;
        bool opened;
    };
    const Case cases[] = {
        {"https://x\n--help", false},
        {"https://x\x1b[2J", false},
        {"https://x\a", false},
        {"https://x\x7f", false},
        {"http://", false},
        {"http:///path", false},
        {"https://user@/", false},
        {"https://:8080/", false},
        {"mailto:", false},
        {"https://example.com", true},
        {"https://user@example.com:8080/a?b#c", true},
        {"http://[::1]/", true},
        {"market://details?id=com.tamsel.android.quillo14", true},
        {"mailto:parent@example.com", true},
    };
    for (const Case& c : cases) {
        LogCapture cap;
        Device::openURL(c.url);
        EXPECT_EQ(cap.contains("openURL refused"), !c.opened) << c.url;
        for (const auto& line : cap.lines())
            EXPECT_EQ(line.find_first_of("\n\x1b\a\x7f"), std::string::npos) << line;
    }
    LogCapture cap;
    Device::openURL("https://x\n--help");
    EXPECT_TRUE(cap.contains("control characters: https://x\\n--help"));
}
