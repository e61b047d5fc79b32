// The pictures kept on disk between the tests' processes: read back exactly as painted, never
// served where a picture with text must fail, and a damaged file painted again, not used.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/art/Painter.h"
#include "app/scenes/art/ArtLibrary.h"
#include "app/scenes/art/PictureStore.h"
#include "engine/render/Texture.h"
#include "tests/support/TempDir.h"

namespace art = Tamsel::Quillo14::art;

// The store on in a folder of its own for one test, off again after.
class PictureStoreTest : public ::testing::Test {
protected:
    void SetUp() override { previous_ = art::PictureStore::use(dir.path()); }
    void TearDown() override { art::PictureStore::use(previous_); }

    // A sprite over part of its texture, with a pivot, scale, names and filter of its own: every
    // field a stored copy must bring back.
    art::SpritePtr paint(const std::string& key) {
        return art::cachedSprite(key, [this] {
            ++painted;
            art::Painter p(60, 40);
            p.fill(art::circle(30, 20, 18), engine::Color{0.9f, 0.3f, 0.2f, 0.6f}, 4);
            auto tex = p.texture();
            tex->setName("StoreTexture");
            tex->setFilterMode(engine::FilterMode::Point);
            return engine::Sprite::create(tex, engine::Rect{4, 2, 50, 30}, {0.25f, 0.75f}, 37.f,
                                          "StoreSprite");
        });
    }
    std::vector<std::filesystem::path> files() const {
        std::vector<std::filesystem::path> out;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            out.push_back(e.path());
        return out;
    }

    q14test::TempDir dir{"picture-store"};
    int painted = 0;

private:
    std::filesystem::path previous_;
};

namespace {

void expectSame(const engine::Sprite& a, const engine::Sprite& b) {
    EXPECT_EQ(a.name(), b.name());
    EXPECT_EQ(a.rect().x, b.rect().x);
    EXPECT_EQ(a.rect().y, b.rect().y);
    EXPECT_EQ(a.rect().width, b.rect().width);
    EXPECT_EQ(a.rect().height, b.rect().height);
    EXPECT_EQ(a.pivot().x, b.pivot().x);
    EXPECT_EQ(a.pivot().y, b.pivot().y);
    EXPECT_EQ(a.pixelsPerUnit(), b.pixelsPerUnit());
    const engine::Texture& ta = *a.texture();
    const engine::Texture& tb = *b.texture();
    EXPECT_EQ(ta.name(), tb.name());
    EXPECT_EQ(ta.filterMode(), tb.filterMode());
    ASSERT_EQ(ta.width(), tb.width());
    ASSERT_EQ(ta.height(), tb.height());
    EXPECT_EQ(std::memcmp(ta.data(), tb.data(), static_cast<size_t>(ta.width()) * ta.height() * 4),
              0)
        << "the premultiplied pixels, bit for bit";
}

}  // namespace

TEST_F(PictureStoreTest, APictureLetGoIsReadBackAsPaintedAndStillSharedWhileHeld) {
    engine::Sprite painting = *paint("store-disc");  // a copy: the cache's own is let go
    ASSERT_EQ(painted, 1);
    ASSERT_EQ(files().size(), 1u);

    auto back = paint("store-disc");
    EXPECT_EQ(painted, 1) << "read from the store, not painted again";
    expectSame(*back, painting);
    EXPECT_EQ(paint("store-disc"), back) << "the cache shares it while held";

    // Another key is another picture; off, nothing is read or written.
    art::PictureStore::use({});
    back.reset();
    paint("store-disc");
    EXPECT_EQ(painted, 2);
    EXPECT_EQ(files().size(), 1u);
}

TEST_F(PictureStoreTest, ADamagedOrForeignFileIsPaintedAgainAndReplaced) {
    paint("store-damaged");
    ASSERT_EQ(files().size(), 1u);
    const std::filesystem::path file = files().front();
    std::vector<char> good(std::filesystem::file_size(file));
    std::ifstream(file, std::ios::binary)
        .read(good.data(), static_cast<std::streamsize>(good.size()));

    struct Case {
        const char* what;
        std::function<void(std::vector<char>&)> damage;
    };
    const Case cases[] = {
        {"cut short", [](std::vector<char>& b) { b.resize(b.size() - 1); }},
        {"one byte more", [](std::vector<char>& b) { b.push_back(0); }},
        {"empty", [](std::vector<char>& b) { b.clear(); }},
        {"not ours", [](std::vector<char>& b) { b[0] = 'X'; }},
        // The key's first letter: another picture's file under this name.
        {"another key", [](std::vector<char>& b) { b[12] ^= 1; }},
        {"a huge name", [](std::vector<char>& b) { b[11] = 0x7F; }},
        // After the magic, the key and the two names (each with its length), the header ends
        // with the scale: zero would make the sprite endless.
        {"a scale of zero",
         [](std::vector<char>& b) {
             const size_t scale = 8 + (4 + 13) + (4 + 11) + (4 + 12) + 40;
             std::fill(b.begin() + scale, b.begin() + scale + 4, 0);
         }},
    };
    int expected = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<char> bad = good;
        c.damage(bad);
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(bad.data(), static_cast<std::streamsize>(bad.size()));
        auto sprite = paint("store-damaged");
        EXPECT_EQ(painted, ++expected) << "painted, not read";
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->texture()->width(), 60);
        sprite.reset();
        EXPECT_EQ(std::filesystem::file_size(file), good.size()) << "written anew";
        paint("store-damaged");
        EXPECT_EQ(painted, expected) << "and read the next time";
    }
}

TEST_F(PictureStoreTest, WhereTextIsRefusedOnlyAPictureStoredFromThereIsRead) {
    auto sprite = paint("store-text");
    ASSERT_TRUE(sprite);
    // Stored from a thread that may draw text: it may hold text, so a thread painting ahead
    // paints it itself (and meets the refusal a picture with text meets there).
    EXPECT_FALSE(art::PictureStore::load("store-text", true));
    EXPECT_TRUE(art::PictureStore::load("store-text", false));
    art::PictureStore::save("store-text", *sprite, true);
    ASSERT_TRUE(art::PictureStore::load("store-text", true));
    expectSame(*art::PictureStore::load("store-text", true), *sprite);
}

TEST_F(PictureStoreTest, ASpriteOnATextureOthersShareIsNotStored) {
    auto tex = engine::Texture::create(8, 8);
    const auto sprite = engine::Sprite::create(tex, 100.f, "Shared");
    art::PictureStore::save("store-shared", *sprite, false);
    EXPECT_TRUE(files().empty()) << "a copy would not be the texture the others draw";
    tex.reset();
    art::PictureStore::save("store-shared", *sprite, false);
    EXPECT_EQ(files().size(), 1u);
}
