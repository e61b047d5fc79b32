// The sticker game's picture load: the file address, the decode into a texture and a sprite,
// the previous texture released, overlapping choices, and damaged or oversized files in a copy
// of the streaming-assets folder.
#include <fstream>

#include "Game0301Fixture.h"
#include "app/games/art/Game0301Pictures.h"
#include "engine/image/PngCodec.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the picture's bytes as they are on disk. A file that can't be opened gives an
// empty string, with no error raised.
std::string ReadAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. An empty string leaves a file of zero bytes, which is still there to be
// opened, unlike a removed one.
void WriteAll(const fs::path& p, const std::string& bytes) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(Game0301World, APictureIsReadThroughAFileAddressAndShownAtAHundredPixelsAUnit) {
    // The address needs an absolute path, and generic_string() gives it forward slashes, so the
    // expected text can be put together by plain joining.
    const fs::path dir = fs::absolute(engine::DataPaths::defaultStreamingAssetsDir());
    EXPECT_EQ(Game0301::PictureUrl("pict03"),
              "file://" + dir.generic_string() + "/game03_pict/pict03.png");
    open(3);
    ASSERT_NE(game->pictTexture, nullptr);
    ASSERT_NE(game->pictSprite, nullptr);
    EXPECT_EQ(game->pictTexture->width(), 1000);
    EXPECT_EQ(game->pictTexture->height(), 1000);
    EXPECT_EQ(game->pictSprite->texture(), game->pictTexture);
    EXPECT_FLOAT_EQ(game->pictSprite->pixelsPerUnit(), 100.f);
    EXPECT_FLOAT_EQ(game->pictSprite->pivot().x, 0.5f);
    EXPECT_FLOAT_EQ(game->pictSprite->pivot().y, 0.5f);
    // The size in units is pixels over pixels per unit: 1000 / 100 = 10.
    EXPECT_FLOAT_EQ(game->pictSprite->nativeSize().x, 10.f);
    EXPECT_EQ(game->pict->sprite(), game->pictSprite);
    EXPECT_TRUE(logged("WebRequest GET file://"));
    // The decoded pixels are the painted picture's.
    const engine::Image painted = Tamsel::Quillo14::Game0301Pictures::Paint(3);
    // Only the first pair names its type; the list takes it from there for the rest. The points
    // lie near two opposite corners, in the middle and off centre, so a flipped or shifted picture
    // is likely to show.
    for (auto [x, y] : {std::pair{10, 10}, {500, 500}, {820, 160}, {990, 990}}) {
        const engine::Color a = game->pictTexture->pixel(x, y);
        const engine::Rgba8 b = painted.pixel(x, y);
        // The texture gives channels as floats from 0 to 1, so they are scaled to 0–255 first. The
        // tolerance lets a channel be one step out, with a little room for float error.
        EXPECT_NEAR(a.r * 255, b.r, 1.01) << x << "," << y;
        EXPECT_NEAR(a.g * 255, b.g, 1.01) << x << "," << y;
        EXPECT_NEAR(a.b * 255, b.b, 1.01) << x << "," << y;
    }
}

TEST_F(Game0301World, TheLaterChoiceWinsAndEarlierTexturesAreReleased) {
    open(1);
    // A weak pointer watches the texture without owning it. A shared one would keep it alive and
    // the expiry check below could not pass.
    std::weak_ptr<engine::Texture> first = game->pictTexture;
    ASSERT_FALSE(first.expired());
    back();
    EXPECT_TRUE(first.expired());

    // Two choices before either file has come back: only the second is shown.
    game->ActionSelectPicture(2);
    game->ActionSelectPicture(6);
    // A second choice does not cancel the first load: both are still counted, and the stale one
    // has to be turned away when it arrives.
    EXPECT_EQ(game->loadsInFlight(), 2);
    waitForLoads();
    ASSERT_NE(game->pictTexture, nullptr);
    EXPECT_EQ(game->pictTexture->name(), "pict06");
    EXPECT_EQ(game->pict->sprite(), game->pictSprite);
    EXPECT_EQ(game->GetCaptureName(), "Game0301_06");
    EXPECT_TRUE(logged("pict02 arrived after another choice"));

    // Leaving before the file has come back: nothing is shown afterwards.
    std::weak_ptr<engine::Texture> sixth = game->pictTexture;
    back();
    EXPECT_TRUE(sixth.expired());
    game->ActionSelectPicture(4);
    // Called directly, with no frames run since the choice, so the load is still under way when
    // the picture is left.
    game->ActionBackToSelector();
    waitForLoads();
    // Runs past the end of the fade, so the checks see the state once both the late file and the
    // way back are done with.
    advance(Game0301::backFadeSeconds + 0.1);
    EXPECT_EQ(game->pict->sprite(), nullptr);
    EXPECT_EQ(game->pictTexture, nullptr);
}

// A copy of the streaming-assets folder in a path with a space, so tests may spoil its files.
class Game0301Files : public Game0301World {
protected:
    // The default folder is only read. Tests change the copy, and the space in its name is what
    // puts %20 into the addresses.
    void BeforeWorld() override {
        copy = scratch / "streaming assets";
        // Without the recursive option the subfolder holding the pictures would not be copied.
        fs::copy(engine::DataPaths::defaultStreamingAssetsDir(), copy, fs::copy_options::recursive);
        engine::DataPaths::setStreamingAssetsDir(copy);
    }
    // The number is padded to two digits, so 1 gives pict01.png.
    fs::path file(int id) const { return copy / "game03_pict" / fmt::format("pict{:02d}.png", id); }
    fs::path copy;
};

TEST_F(Game0301Files, AddressesAreEncodedOnEveryPlatform) {
    for (const char* platform : {"Android", "iOS", "Linux"}) {
        engine::DeviceProfile p = engine::Device::profile();
        p.platform = platform;
        engine::Device::setProfile(p);
        const std::string url = Game0301::PictureUrl("pict01");
        EXPECT_TRUE(url.starts_with("file:///")) << platform << ": " << url;
        EXPECT_NE(url.find("/streaming%20assets/game03_pict/pict01.png"), std::string::npos) << url;
    }
    open(1);
    EXPECT_NE(game->pictTexture, nullptr);
}

// One row of the table: the name ends the test's name, so it must be letters and digits; spoil
// damages the file at the given path; logLine is a piece of the expected log text.
struct BadFile {
    const char* name;
    std::function<void(const fs::path&)> spoil;
    const char* logLine;
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as
// BadFile. Failures then show the row's name instead of raw bytes.
void PrintTo(const BadFile& c, std::ostream* os) {
    *os << c.name;
}

class Game0301BadFile : public Game0301Files, public ::testing::WithParamInterface<BadFile> {};

TEST_P(Game0301BadFile, IsLoggedShowsNoPictureAndTheGameGoesOn) {
    // The damage has to be done before the picture is opened, as that is when the file is read.
    GetParam().spoil(file(1));
    open(1);
    EXPECT_EQ(game->pictTexture, nullptr);
    EXPECT_EQ(game->pictSprite, nullptr);
    EXPECT_EQ(game->pict->sprite(), nullptr);
    EXPECT_TRUE(logged(GetParam().logLine)) << "expected a log line with: " << GetParam().logLine;

    // The spots still apply and stickers still go on; back to the selector, another picture.
    EXPECT_EQ(game->targetPoints.size(), Tamsel::Quillo14::Game0301Pictures::Spots(1).size());
    dragFromPallet({1.f, 2.f});
    EXPECT_EQ(placed().size(), 1u);
    back();
    EXPECT_TRUE(game->selectorCG->interactable());
    EXPECT_TRUE(placed().empty());
    // Only picture 1 was spoiled, so this one must load at its full 1000 pixels: one failed load
    // may not block the next.
    open(2);
    ASSERT_NE(game->pictTexture, nullptr);
    EXPECT_EQ(game->pictTexture->width(), 1000);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Game0301BadFile,
    ::testing::Values(
        BadFile{"Missing", [](const fs::path& p) { fs::remove(p); }, "not read"},
        BadFile{"Empty", [](const fs::path& p) { WriteAll(p, ""); }, "is not a PNG (0 bytes)"},
        BadFile{"Truncated",
                [](const fs::path& p) {
                    const std::string all = ReadAll(p);
                    // The first half still begins like a PNG, so it gets past the check that turns
                    // away other formats and fails in the decoder instead.
                    WriteAll(p, all.substr(0, all.size() / 2));
                },
                "could not be decoded"},
        BadFile{"NotAPng",
                [](const fs::path& p) { WriteAll(p, "GIF89a this is not a picture at all"); },
                "is not a PNG"},
        // A header asking for more than the game shows: refused before any pixel is decoded.
        BadFile{"TooLarge",
                [](const fs::path& p) {
                    // One side is over the limit although the picture has just 10,000 pixels,
                    // which shows that the limit goes by side and not by area.
                    const auto png = engine::PngCodec::encode(engine::Image(5000, 2),
                                                              engine::PngEncodeOptions::fast());
                    WriteAll(p, std::string(png->begin(), png->end()));
                },
                "larger than 4096 a side"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST_F(Game0301Files, APictureLargerThanTheDesignIsStillShownAtAHundredPixelsAUnit) {
    // Exactly 4096 a side, the largest size still accepted.
    engine::Image big(4096, 4096, engine::Rgba8{90, 160, 230, 255});
    // Stops the test if the write fails, since the checks would otherwise run on the ordinary
    // picture.
    ASSERT_TRUE(engine::PngCodec::writeFile(big, file(1), engine::PngEncodeOptions::fast()));
    open(1);
    ASSERT_NE(game->pictTexture, nullptr);
    EXPECT_EQ(game->pictTexture->width(), 4096);
    EXPECT_EQ(game->pictTexture->height(), 4096);
    // 4096 / 100 = 40.96: a larger picture covers more units and is not scaled down to fit.
    EXPECT_FLOAT_EQ(game->pictSprite->nativeSize().x, 40.96f);
    EXPECT_FLOAT_EQ(game->pictSprite->nativeSize().y, 40.96f);
    back();
    EXPECT_EQ(game->pictTexture, nullptr);
}

}  // namespace
