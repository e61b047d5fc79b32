#include "ServicesFixture.h"
#include "app/scenes/ATTDialogScene.h"
#include "app/services/analytics/FirebaseAnalyticsUtility.h"
#include "app/services/att/ATTDialog.h"
#include "app/services/remote_config/FirebaseRemoteConfigVariables.h"
#include "app/services/remote_config/FirebaseServices.h"
#include "engine/core/Scene.h"
#include "engine/device/Platform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/att/TrackingAuthorization.h"

using sdk::att::TrackingAuthorization;
using Tamsel::Helper::ATTDialog::ATTDialog;
using Status = TrackingAuthorization::Status;

namespace {

// The dialog in a scene of its own, with the analytics utility and the remote values; the
// device's language and platform, and the remote values, set per test.
class ATTDialogTest : public ServicesFixture {
protected:
    // The base SetUp comes first because it creates the world used here. TrackingAuthorization
    // keeps static state, so it is reset on both sides of a test.
    void SetUp() override {
        ServicesFixture::SetUp();
        TrackingAuthorization::reset();
        Tamsel::Helper::Firebase::RegisterServiceTemplates(*world);
        world->instantiate("FirebaseAnalyticsUtility", {0, 0, 0}, "FirebaseAnalyticsUtility");
        world->instantiate("FirebaseRemoteConfigVariables", {0, 0, 0},
                           "FirebaseRemoteConfigVariables");
        world->registerScene("Dialog",
                             [](engine::Scene& s) { Tamsel::Quillo14::scenes::BuildATTDialog(s); });
    }
    void TearDown() override {
        TrackingAuthorization::reset();
        ServicesFixture::TearDown();
    }
    // Changes two fields of the current profile and keeps the rest; the base fixture restores the
    // whole profile afterwards.
    void device(const char* language, const char* platform) {
        auto p = engine::Device::profile();
        p.systemLanguage = language;
        p.platform = platform;
        engine::Device::setProfile(p);
    }
    // Supplies the values as in-app defaults, so no fetch is involved. The wait is there because
    // the call is asynchronous and the following open() relies on the values.
    void remote(bool on, int64_t type, int64_t startCount) {
        sdk::remote_config::RemoteConfigClient::shared()
            ->setDefaultsAsync({{"TrackingPermissionDialog_on", on},
                                {"TrackingPermissionDialog_type", type},
                                {"TrackingPermissionDialog_startCount", startCount}})
            .wait(std::chrono::seconds(5));
    }
    // Stands for one visit to the scene. The old scene is unloaded and given a frame to go before
    // the new one loads, so a dialog pointer from an earlier call must not be used afterwards.
    // Returns null if the scene, its root or the component is missing.
    ATTDialog* open() {
        if (scene) world->unloadSceneAsync("Dialog");
        world->step();
        world->loadScene("Dialog");
        world->step();
        scene = world->sceneByName("Dialog");
        auto* root = scene ? scene->findRoot("CanvasATTDialog") : nullptr;
        return root ? root->getComponent<ATTDialog>() : nullptr;
    }
    engine::ui::CanvasGroup* frame(ATTDialog& d, const char* name) {
        auto* f = d.gameObject().find(std::string("ATTDialog/") + name);
        return f ? f->getComponent<engine::ui::CanvasGroup>() : nullptr;
    }
    // Which frames are visible and touchable ("" when none or the dialog is hidden).
    std::string shownFrames(ATTDialog& d) {
        // A visible frame must have alpha 1 and accept touches; a hidden one must have alpha 0 and
        // refuse them. A mixture is returned as "half-shown Frame2", for example, and two visible
        // frames as "Frame+Frame2", so a failed comparison names the problem.
        if (!d.IsShown()) return "";
        std::string out;
        for (const char* name : {"Frame", "Frame2", "Frame3"}) {
            auto* cg = frame(d, name);
            if (!cg) return "missing " + std::string(name);
            const bool on = cg->alpha() == 1 && cg->interactable() && cg->blocksRaycasts();
            const bool off = cg->alpha() == 0 && !cg->interactable() && !cg->blocksRaycasts();
            if (!on && !off) return "half-shown " + std::string(name);
            if (on) out += (out.empty() ? "" : "+") + std::string(name);
        }
        return out;
    }
    std::string text(ATTDialog& d, const std::string& path) {
        auto* obj = d.gameObject().find("ATTDialog/" + path);
        auto* t = obj ? obj->getComponent<engine::ui::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    int attEvents(const std::string& status) const {
        int n = 0;
        // The name and the parameter count are tested before std::get, which would throw on a
        // value that is not text, such as the score of an end_game event.
        for (auto& r : sdk::analytics::AnalyticsClient::shared().records())
            if (r.kind == "event" && r.name == "ATTDialogCallback" && r.parameters.size() == 1 &&
                std::get<std::string>(r.parameters[0].value) == status)
                ++n;
        return n;
    }

    // Null until the first open(), which is how open() knows there is nothing to unload.
    engine::Scene* scene = nullptr;
};

TEST_F(ATTDialogTest, StartsHiddenAndShowsOneFrameAtATime) {
    device("Japanese", "Android");
    ATTDialog* d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->IsShown());
    // Starting at 2 and coming back to 1 after 3 shows that opening one frame closes the previous
    // one. Numbers outside 1 to 3 fall back to the first frame.
    const std::pair<int, const char*> cases[] = {
        {2, "Frame2"}, {3, "Frame3"}, {1, "Frame"}, {0, "Frame"}, {-1, "Frame"}, {99, "Frame"},
    };
    for (auto [type, shown] : cases) {
        d->ShowDialog(type);
        world->step();
        EXPECT_EQ(shownFrames(*d), shown) << type;
    }
    d->HideDialog();
    EXPECT_EQ(shownFrames(*d), "");
}

TEST_F(ATTDialogTest, RemoteTypeChoosesTheFrameOutOfRangeShowsNothing) {
    device("Japanese", "Android");
    const std::pair<int64_t, const char*> cases[] = {
        {1, "Frame"}, {2, "Frame2"}, {3, "Frame3"}, {0, ""}, {4, ""}, {-1, ""}, {99, ""},
    };
    for (auto [type, shown] : cases) {
        remote(true, type, 1);
        ATTDialog* d = open();
        ASSERT_NE(d, nullptr);
        // The remote number is passed through unclamped. DispATT() then shows nothing for one
        // outside 1 to 3, unlike ShowDialog(), which falls back to the first frame.
        EXPECT_EQ(d->TrackingPermissionDialog_type(), type);
        d->DispATT();
        EXPECT_EQ(shownFrames(*d), shown) << type;
    }
}

TEST_F(ATTDialogTest, FramesSpeakTheDeviceLanguage) {
    for (const char* language : {"Japanese", "English"}) {
        SCOPED_TRACE(language);
        device(language, "Android");
        ATTDialog* d = open();
        ASSERT_NE(d, nullptr);
        d->ShowDialog(3);
        world->step();  // the adjusters' first frame
        const bool ja = std::string(language) == "Japanese";
        // Only the third frame is visible, yet the texts of the other two are checked as well:
        // hidden frames are translated too.
        EXPECT_EQ(text(*d, "Frame/Title"), ja ? "おうちの かたへ" : "For parents");
        EXPECT_EQ(text(*d, "Frame2/Upper/Title"), ja ? "こうこくに ついて" : "About the ads");
        EXPECT_EQ(text(*d, "Frame3/Button/Text"), ja ? "つぎへ" : "Continue");
        auto* fig = d->gameObject().find("ATTDialog/Frame3/Upper/Fig");
        ASSERT_NE(fig, nullptr);
        auto* img = fig->getComponent<engine::ui::Image>();
        ASSERT_TRUE(img->sprite());
        EXPECT_EQ(img->sprite()->texture()->name(), ja ? "att-fig-thanks-ja" : "att-fig-thanks-en");
    }
}

TEST_F(ATTDialogTest, CallbackRecordsTheDecisionAndHides) {
    device("Japanese", "Android");
    ATTDialog* d = open();
    d->ShowDialog(2);
    engine::LogCapture log;
    // The callback takes the status as a number and records it both ways, as the current property
    // and as an event.
    d->ATTCallBack(3);
    EXPECT_FALSE(d->IsShown());
    EXPECT_EQ(userProperty("current_att_status"), "authorized");
    EXPECT_EQ(attEvents("authorized"), 1);
    EXPECT_TRUE(log.contains("CallBackStatus: 3"));
    d->ATTCallBack(2);  // never shown: recorded all the same
    EXPECT_EQ(userProperty("current_att_status"), "denied");
    EXPECT_EQ(attEvents("denied"), 1);
    EXPECT_FALSE(d->IsShown());
}

TEST_F(ATTDialogTest, NothingOpensItOnAndroid) {
    device("Japanese", "Android");
    // The switch is on and the start count is 1, so the remote values do not hold the dialog back;
    // the platform does. Pressing the button must not reach the system prompt either.
    remote(true, 2, 1);
    for (int visit = 0; visit < 3; ++visit) {
        ATTDialog* d = open();
        d->TitleHook();
        d->ActionButton();
        world->step();
        EXPECT_FALSE(d->IsShown());
    }
    EXPECT_EQ(TrackingAuthorization::promptCount(), 0);
    EXPECT_EQ(attEvents("authorized"), 0);
    EXPECT_EQ(userProperty("ios_version"), std::nullopt);
}

TEST_F(ATTDialogTest, OnIosTheDecisionRunsItsWholePath) {
    struct Case {
        Status answer;
        const char* text;
        bool asksAgain;  // the next visit opens the pre-prompt again
    };
    const Case cases[] = {
        {Status::Authorized, "authorized", false},
        {Status::Denied, "denied", false},
        {Status::NotDetermined, "notDetermined", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TrackingAuthorization::reset();
        TrackingAuthorization::setAnswer(c.answer);
        engine::PrefsStore::shared().deleteKey(ATTDialog::prefKeyATTDialogTitleCount);
        device("English", engine::Platform::iOS);
        remote(true, 3, 2);

        ATTDialog* d = open();
        EXPECT_EQ(userProperty("ios_version"), "17.4");
        d->TitleHook();  // the first visit only counts
        EXPECT_FALSE(d->IsShown());
        d = open();
        d->TitleHook();
        ASSERT_EQ(shownFrames(*d), "Frame3");
        EXPECT_EQ(TrackingAuthorization::promptCount(), 0);  // ours first, then the system's

        d->ActionButton();
        d->ActionButton();  // a second tap while the system prompt is up asks nothing more
        EXPECT_EQ(TrackingAuthorization::promptCount(), 1);
        EXPECT_TRUE(d->IsShown());  // the answer comes on a later frame
        world->step();
        EXPECT_FALSE(d->IsShown());
        EXPECT_EQ(userProperty("current_att_status"), c.text);
        EXPECT_EQ(attEvents(c.text), 1);

        d = open();
        d->TitleHook();
        EXPECT_EQ(d->IsShown(), c.asksAgain);
    }
}

TEST_F(ATTDialogTest, OnIosARestrictedDeviceIsNeverAsked) {
    TrackingAuthorization::setAnswer(Status::Restricted);
    device("Japanese", engine::Platform::iOS);
    remote(true, 1, 1);
    ATTDialog* d = open();
    d->TitleHook();
    EXPECT_FALSE(d->IsShown());
    // Even when the button is reached, the platform answers without a prompt.
    d->ShowDialog(1);
    d->ActionButton();
    world->step();
    EXPECT_EQ(TrackingAuthorization::promptCount(), 0);
    EXPECT_EQ(userProperty("current_att_status"), "restricted");
    EXPECT_EQ(attEvents("restricted"), 1);
    EXPECT_FALSE(d->IsShown());
}

TEST_F(ATTDialogTest, OnIosTheSwitchOffKeepsItHidden) {
    device("Japanese", engine::Platform::iOS);
    remote(false, 1, 0);
    for (int visit = 0; visit < 3; ++visit) {
        ATTDialog* d = open();
        d->TitleHook();
        EXPECT_FALSE(d->IsShown());
    }
}

}  // namespace
