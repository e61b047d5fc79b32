#include <gtest/gtest.h>

#include <fstream>

#include "TitleFixture.h"
#include "app/core/PictureDecoder.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

using namespace Tamsel::Quillo14;

namespace {

struct Album : ::testing::Test {
    std::unique_ptr<TitleFixture> t;
    UguiCanvasHighlight* a = nullptr;

    void open(int pictures) {
        t = std::make_unique<TitleFixture>(TitleFixture::Options{.pictures = pictures});
        ASSERT_TRUE(t->toTitle());
        a = t->album();
        t->title()->ActionHighlight();
        settle();
        t->app.advance(0.6);
    }
    // The pictures asked for are decoded and handed over.
    void settle() {
        PictureDecoder::of(*t->app.world).waitIdle();
        t->app.step();
    }
    bool left() const { return a->leftButton->activeSelf(); }
    bool right() const { return a->rightButton->activeSelf(); }
    float pictureAlpha() const {
        return a->rawImage->gameObject().getComponent<engine::ui::CanvasGroup>()->alpha();
    }
};

TEST_F(Album, OnePictureHasNoPagingButtons) {
    open(1);
    EXPECT_FALSE(left());
    EXPECT_FALSE(right());
    ASSERT_NE(a->rawImage->texture(), nullptr);
    EXPECT_EQ(a->rawImage->texture()->width(), 8);
    EXPECT_EQ(pictureAlpha(), 1.f);
}

TEST_F(Album, ThreePicturesPageNewestFirstAndReopenOnTheNewest) {
    open(3);
    EXPECT_EQ(a->fileList[0], t->picturePath(0)) << "newest first";
    struct Step {
        int move;  // +1 the right button (older), -1 the left one (newer)
        int page;
        bool left, right;
    };
    const Step steps[] = {
        {0, 0, false, true}, {1, 1, true, true}, {1, 2, true, false}, {-1, 1, true, true}};
    for (const Step& s : steps) {
        t->app.audio->clearStarts();
        if (s.move > 0) a->ActionNext();
        if (s.move < 0) a->ActionPrev();
        settle();
        EXPECT_EQ(a->currentPageIndex, s.page);
        EXPECT_EQ(left(), s.left) << "page " << s.page;
        EXPECT_EQ(right(), s.right) << "page " << s.page;
        if (s.move != 0) {
            EXPECT_EQ(t->starts("button_change").size(), 1u);
        }
        // Each page's own picture: its red channel tells which file it came from.
        EXPECT_EQ(a->rawImage->texture()->pixel(0, 0).r, engine::Color::rgb(40 * s.page, 0, 0).r);
    }
    t->title()->ActionHighlightClose();
    t->app.advance(0.4);
    EXPECT_EQ(a->rawImage->texture(), nullptr) << "the picture goes with the album";
    EXPECT_EQ(a->picturesHeld(), 0u);
    t->title()->ActionHighlight();
    EXPECT_EQ(a->currentPageIndex, 0);
    EXPECT_FALSE(left());
}

TEST_F(Album, APageTurnShowsThePictureDecodedAheadAndALatePictureOfAPageLeftStaysAway) {
    open(4);
    EXPECT_EQ(a->picturesHeld(), 2u) << "the page and the next one";
    const auto red = [&] { return a->rawImage->texture()->pixel(0, 0).r; };
    a->ActionNext();  // decoded ahead: shown in the frame of the tap
    ASSERT_NE(a->rawImage->texture(), nullptr);
    EXPECT_EQ(red(), engine::Color::rgb(40, 0, 0).r);
    EXPECT_EQ(a->picturesHeld(), 3u);
    settle();
    a->ActionNext();
    a->ActionNext();  // page 3 is still under way when the child turns back
    a->ActionPrev();
    settle();
    ASSERT_NE(a->rawImage->texture(), nullptr);
    EXPECT_EQ(red(), engine::Color::rgb(80, 0, 0).r) << "page 2 stays, not the late page 3";
    EXPECT_EQ(a->picturesHeld(), 3u) << "pages 1 to 3";
}

TEST_F(Album, BrokenOrVanishedFilesLeaveTheirPageEmptyAndPagingGoesOn) {
    open(4);
    t->title()->ActionHighlightClose();
    t->app.advance(0.4);
    { std::ofstream(t->picturePath(0), std::ios::trunc) << "not a picture at all"; }
    auto png = engine::FileSystem::readFile(t->picturePath(1));
    ASSERT_TRUE(png);
    png->resize(png->size() / 2);
    ASSERT_TRUE(engine::FileSystem::writeFile(t->picturePath(1), *png));
    std::filesystem::remove(t->picturePath(2));

    engine::LogCapture log;
    t->title()->ActionHighlight();
    for (int page = 0; page < 3; ++page) {
        settle();
        EXPECT_EQ(a->rawImage->texture(), nullptr) << "page " << page;
        EXPECT_EQ(pictureAlpha(), 0.f);
        EXPECT_TRUE(right());
        a->ActionNext();
    }
    settle();
    ASSERT_NE(a->rawImage->texture(), nullptr) << "the good picture after the broken ones";
    t->app.advance(0.6);
    EXPECT_EQ(pictureAlpha(), 1.f);
    EXPECT_TRUE(log.contains("is not a PNG picture"));
    EXPECT_TRUE(log.contains("could not be decoded"));
    EXPECT_TRUE(log.contains("is gone"));
}

TEST(AlbumDate, JapaneseAndEnglishForms) {
    struct Case {
        engine::DateTime when;
        bool ja;
        const char* text;
    };
    // Japanese uses the 24-hour clock, English the 12-hour one, where hour 0 is written 12 AM and
    // hour 12 is 12 PM. Days, months and hours are padded to two digits, as in 15:07 becoming
    // 03:07 PM.
    const Case cases[] = {
        {{2021, 3, 5, 15, 7}, true, "2021/03/05 15:07"},
        {{2021, 3, 5, 15, 7}, false, "05 Mar 2021 03:07 PM"},
        {{2021, 12, 31, 0, 5}, false, "31 Dec 2021 12:05 AM"},
        {{2021, 1, 9, 12, 30}, false, "09 Jan 2021 12:30 PM"},
        {{2021, 1, 9, 9, 30}, true, "2021/01/09 09:30"},
    };
    for (const Case& c : cases) EXPECT_EQ(UguiCanvasHighlight::FormatDate(c.when, c.ja), c.text);
}

TEST(AlbumDate, ThePageShowsTheFilesTimeInTheDeviceLanguage) {
    for (const char* language : {"Japanese", "English"}) {
        TitleFixture t({.language = language, .pictures = 1});
        ASSERT_TRUE(t.toTitle());
        // The time is read back from the file because the fixture sets it relative to the moment
        // of the run, so no fixed text could be expected.
        auto when = engine::FileSystem::lastWriteSystemTime(t.picturePath(0));
        ASSERT_TRUE(when);
        t.title()->ActionHighlight();
        EXPECT_EQ(t.album()->dateText->text(),
                  UguiCanvasHighlight::FormatDate(engine::WallClock::toLocal(*when),
                                                  std::string(language) == "Japanese"));
    }
}

}  // namespace
