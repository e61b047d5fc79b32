#pragma once
// The whole app headless on the virtual clock at a quarter of the phone's size (so drawing
// every frame, twice in places, stays quick under the sanitizers), every frame drawn.
#include <string>

#include "tests/support/AppWorld.h"

class FrameAppWorld : public AppWorld {
public:
    FrameAppWorld() : AppWorld(smallPhone(), false, 20240101, "frame") {}

    // The main scene open, its first frame run, the box game's tutorial seen today.
    Tamsel::Quillo14::GameManager* start() {
        auto* gm = AppWorld::start();
        if (gm)
            engine::PrefsStore::shared().setString(
                Tamsel::Quillo14::GameManager::prefKeyTutorialGame0101, gm->GetTodayStr());
        return gm;
    }

private:
    static engine::DeviceProfile smallPhone() {
        engine::DeviceProfile p = device("phone-16x9", "English");
        p.screenWidth = 360;
        p.screenHeight = 640;
        p.safeArea = {0, 0, 360, 640};
        p.density = 0.875f;
        return p;
    }
};
