#include <gtest/gtest.h>

#include "AdsWorld.h"
#include "app/ui/UguiBannerRectTransform.h"
#include "app/ui/UguiFitRectTransform.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

void expectVec(engine::Vec2 v, float x, float y) {
    EXPECT_NEAR(v.x, x, 1e-5);
    EXPECT_NEAR(v.y, y, 1e-5);
}

// The fitted area: inside the safe area and above banner + margin + bottom inset when the
// banner is on; the safe area alone when it is off.
TEST(FitSize, AnchorsByDeviceAndBanner) {
    struct Case {
        const char* preset;
        bool banner;
        float minY, maxY;
    };
    const Case cases[] = {
        {"phone", true, 220.5f / 2400, 0.96f},  // 131.25 + 26.25 + 63
        {"phone", false, 63.f / 2400, 0.96f},  {"phone-16x9", true, 157.5f / 1920, 1},
        {"phone-16x9", false, 0, 1},           {"tablet", true, 210.f / 2048, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.preset) + (c.banner ? " banner" : " no banner"));
        AdsWorld ads(c.banner ? "" : R"("Banner_on": "false")", "", c.preset);
        ads.installClient();
        auto* gm = ads.app.start();
        int raised = 0;
        gm->FitSizeCallBack->add([&] { ++raised; });
        ASSERT_TRUE(ads.runUntil([&] { return ads.app.scenesNamed("Title") == 1; }));
        expectVec(gm->fitRectAnchorMin, 0, c.minY);
        expectVec(gm->fitRectAnchorMax, 1, c.maxY);
        EXPECT_EQ(raised, 1);
        EXPECT_FALSE(ads.client()->isChangeBannerHeightInPixels);

        // The two components follow the pass, and a taller banner fits them again.
        auto* obj = ads.app.world->createObject("Panel");
        obj->addComponent<UguiFitRectTransform>();
        auto* band = ads.app.world->createObject("Band");
        band->addComponent<UguiBannerRectTransform>();
        auto& fit = engine::ui::RectTransform::of(*obj);
        auto& bandRt = engine::ui::RectTransform::of(*band);
        expectVec(fit.anchorMin(), 0, c.minY);
        expectVec(bandRt.anchorMax(), 1, c.minY);
        if (!c.banner) continue;
        ads.client()->bannerHeightInPixels += 100;
        ads.client()->isChangeBannerHeightInPixels = true;
        ads.step();
        const float grown = c.minY + 100.f / static_cast<float>(gm->h);
        expectVec(fit.anchorMin(), 0, grown);
        expectVec(bandRt.anchorMax(), 1, grown);
        // A destroyed component hears no more.
        ads.app.world->destroy(obj);
        ads.step();
        ads.client()->isChangeBannerHeightInPixels = true;
        ads.step();
        EXPECT_EQ(raised, 3);
    }
}

// Without an ad client nothing is fitted; a banner band beyond a quarter of the screen is
// clamped so the interface keeps three quarters.
TEST(FitSize, NoClientAndOversizedBanner) {
    {
        AdsWorld ads("", "", "phone");
        auto* gm = ads.app.start();
        int raised = 0;
        gm->FitSizeCallBack->add([&] { ++raised; });
        ASSERT_TRUE(ads.runUntil([&] { return ads.app.scenesNamed("Title") == 1; }));
        expectVec(gm->fitRectAnchorMin, 0, 0);
        expectVec(gm->fitRectAnchorMax, 1, 1);
        EXPECT_EQ(raised, 0);
    }
    AdsWorld ads("", "", "phone-16x9");
    auto* client = ads.installClient();
    auto* gm = ads.app.start();
    ASSERT_TRUE(ads.runUntil([&] { return ads.app.scenesNamed("Title") == 1; }));
    client->bannerHeightInPixels = 5000;
    client->isChangeBannerHeightInPixels = true;
    ads.step();
    expectVec(gm->fitRectAnchorMin, 0, 0.25f);
    EXPECT_EQ(ads.count("clamped to a quarter of the screen"), 1);
}

}  // namespace

namespace {

// The game world and the centred title layers keep clear of the band as well: the main camera
// widens its view downwards until the design's bottom edge is above the band, and a centred
// layer shrinks evenly when the fitted area is shorter than the design.
TEST(FitSize, WorldAndCentredLayersKeepClearOfTheBand) {
    struct Case {
        const char* preset;
        bool cameraMoves;
        bool layerShrinks;
    };
    for (Case c : {Case{"phone", false, false}, Case{"phone-16x9", true, true},
                   Case{"tablet", true, true}}) {
        SCOPED_TRACE(c.preset);
        AdsWorld ads("", "", c.preset);
        ads.installClient();
        auto* gm = ads.app.start();
        ASSERT_TRUE(ads.runUntil([&] { return ads.app.scenesNamed("Title") == 1; }));
        auto* cam = gm->mainCamera.get();
        const float bandTop = gm->fitRectAnchorMin.y * static_cast<float>(gm->h);
        engine::Vec3 bottom = cam->worldToScreenPoint({0, -9.6f, 0});
        EXPECT_GE(bottom.y, bandTop - 0.5f);
        EXPECT_EQ(cam->transform().position().y < 0, c.cameraMoves);
        auto* select = ads.app.find("Title", "TitleController/Canvas/CanvasGameSelect");
        ASSERT_NE(select, nullptr);
        const float s = select->transform().localScale().x;
        EXPECT_EQ(s < 1, c.layerShrinks) << s;
        // Every control of the game-select screen lies inside the fitted area.
        for (const char* b : {"ButtonBack", "ButtonGame0101", "ButtonGame0401", "Header"}) {
            auto* obj = select->find(b);
            ASSERT_NE(obj, nullptr) << b;
            auto corners = engine::ui::RectTransform::of(*obj).canvasCorners();
            auto* canvas = engine::ui::RectTransform::of(*obj).canvas()->rootCanvas();
            for (auto p : corners) {
                engine::Vec2 px = canvas->canvasToScreen(p);
                EXPECT_GE(px.y, bandTop - 1) << b;
                EXPECT_LE(px.y, gm->fitRectAnchorMax.y * static_cast<float>(gm->h) + 1) << b;
            }
        }
    }
}

}  // namespace
