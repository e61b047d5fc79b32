#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "../core/AdClientDouble.h"
#include "app/core/BuildConfig.h"
#include "app/core/TitleController.h"
#include "app/services/remote_config/FirebaseRemoteConfigVariables.h"
#include "app/ui/ParentalGate.h"
#include "app/ui/UguiCanvasHighlight.h"
#include "app/ui/UguiCanvasSettings.h"
#include "engine/audio/AudioStart.h"
#include "engine/device/Device.h"
#include "engine/image/PngCodec.h"
#include "engine/storage/FileSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "sdk/remote_config/RemoteConfigClient.h"
#include "tests/support/AppWorld.h"

struct TitleOptions {
    std::string preset = "phone-16x9";
    std::string language = "Japanese";
    // Album files (names in the album folder) and their last-write times, newest first.
    int pictures = 0;
    // The remote value "CommonDialog_contents"; empty: no remote holder at all.
    std::string dialogDocument;
    bool parentalGate = true;
    // An ad client (a double that loads nothing), so the screen is fitted around the banner's
    // room as on a device.
    bool adClient = false;
};

// The app started up on the title screen, with optional album pictures written before the
// start and an optional announcement document served as the remote default.
class TitleFixture {
public:
    using Options = TitleOptions;

    explicit TitleFixture(Options o = {}) : app(o.preset, o.language), options_(o) {
        engine::Device::clearOpenedURLs();
        Tamsel::Quillo14::BuildConfig config = Tamsel::Quillo14::BuildConfig::embedded();
        config.parentalGate = o.parentalGate;
        Tamsel::Quillo14::BuildConfig::setCurrent(config);
        for (int i = 0; i < o.pictures; ++i) writePicture(i);
        if (!o.dialogDocument.empty()) installRemote(o.dialogDocument);
        if (o.adClient) AdClientDouble::install(*app.world);
        app.start();
    }
    ~TitleFixture() {
        app.world.reset();
        sdk::remote_config::RemoteConfigClient::install(nullptr);
        Tamsel::Quillo14::BuildConfig::setCurrent(Tamsel::Quillo14::BuildConfig::embedded());
        engine::Device::clearOpenedURLs();
    }

    // Up to the title screen shown.
    bool toTitle() {
        return app.runUntil([&] { return title() && title()->screen() != Screen::None; });
    }

    using Screen = Tamsel::Quillo14::TitleController::Screen;
    // Null until the scene's controller can be found, which is what lets toTitle() poll it. The
    // accessors below dereference the result unchecked, so they need toTitle() to have succeeded.
    Tamsel::Quillo14::TitleController* title() const {
        auto* root = app.find("Title", "TitleController");
        return root ? root->getComponent<Tamsel::Quillo14::TitleController>() : nullptr;
    }
    Tamsel::Quillo14::UguiCanvasSettings* settings() const {
        return dynamic_cast<Tamsel::Quillo14::UguiCanvasSettings*>(title()->canvasSettings.get());
    }
    Tamsel::Quillo14::UguiCanvasHighlight* album() const {
        return dynamic_cast<Tamsel::Quillo14::UguiCanvasHighlight*>(title()->canvasHighlight.get());
    }
    Tamsel::Quillo14::ParentalGate* gate() const { return title()->parentalGate.get(); }
    engine::GameObject* obj(const std::string& path) const { return app.find("Title", path); }
    void tap(const std::string& path) {
        app.tap(obj(path));
        app.step(2);
    }
    void back() {
        app.events->back();
        app.step();
    }
    // Answers the open gate with the digits of `value`.
    void answerGate(int value) {
        // Always two digits, tens first: 42 is entered as 4 then 2, and 7 as 0 then 7. Values must
        // lie in 0 to 99.
        auto* g = gate();
        g->ActionDigit(value / 10);
        g->ActionDigit(value % 10);
    }

    std::vector<engine::AudioStart> starts(const std::string& clip) const {
        std::vector<engine::AudioStart> out;
        for (auto& s : app.audio->starts())
            if (s.clip == clip) out.push_back(s);
        return out;
    }

    std::filesystem::path albumDir() const { return app.dataDir / "Highlight"; }
    std::string picturePath(int i) const {
        return (albumDir() / ("Game0101-picture" + std::to_string(i) + ".png")).string();
    }

    AppWorld app;

private:
    // A small opaque picture, each one its own colour, written i seconds before the newest.
    void writePicture(int i) {
        std::filesystem::create_directories(albumDir());
        // Red is 40 times the index, so pictures 0, 1 and 2 have red 0, 40 and 80 and a test can
        // tell from one pixel which file is on show.
        engine::Image img(8, 16, engine::Rgba8{static_cast<uint8_t>(40 * i), 120, 200, 255});
        ASSERT_TRUE(engine::PngCodec::writeFile(img, picturePath(i)));
        auto now = std::chrono::system_clock::now();
        // Index 0 is written first, so natural file times would make it the oldest. Setting the
        // times turns that round: picture 0 is 1 s old, picture 3 is 4 s old.
        engine::FileSystem::setLastWriteTime(picturePath(i), now - std::chrono::seconds(i + 1));
    }
    void installRemote(const std::string& doc) {
        sdk::remote_config::RemoteConfigClient::install(
            std::make_shared<sdk::remote_config::RemoteConfigClient>());
        app.world->build([&] {
            auto* holder =
                app.world->createObject("FirebaseRemoteConfigVariables")
                    ->addComponent<Tamsel::Helper::Firebase::FirebaseRemoteConfigVariables>();
            holder->DEFAULT_CommonDialog_contents = doc;
        });
        auto* remote = Tamsel::Helper::Firebase::FirebaseRemoteConfigVariables::Instance();
        ASSERT_NE(remote, nullptr);
        // The document has to be served before app.start(), so this waits for it here. A failed
        // ASSERT leaves only this helper: the failure is recorded, but the constructor still goes
        // on to start the app.
        ASSERT_TRUE(app.runUntil([&] { return remote->CommonDialog_contents() == doc; }, 2));
    }

    Options options_;
};
