// The cards and pegs a play lays out, the colour group it takes, and the pictures.
#include <algorithm>
#include <functional>
#include <set>
#include <tuple>

#include "Game0401Fixture.h"
#include "app/games/art/Game0401Art.h"
#include "engine/image/PngCodec.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using engine::Vec2;
using Tamsel::Quillo14::Draggable;
using Tamsel::Quillo14::Game0401;
using Tamsel::Quillo14::Game0401Art;

engine::Color TintOf(const Draggable* peg, const char* path) {
    const auto* part = peg->gameObject().find(path);
    const auto* sprite = part ? part->getComponent<engine::SpriteRenderer>() : nullptr;
    return sprite ? sprite->color() : engine::Color::clear();
}

TEST_F(Game0401World, NineCardsInTableOrderAndNineShuffledTiltedPegsOfTheStoredGroup) {
    ASSERT_GE(game->useColorIndex, 0);
    ASSERT_LT(game->useColorIndex, Game0401::groupCount);
    EXPECT_EQ(engine::PrefsStore::shared().getInt(kColorKey, -1), game->useColorIndex);
    EXPECT_FALSE(engine::PrefsStore::shared().hasUnsavedChanges());
    const auto& group = Game0401::definedColors[static_cast<size_t>(game->useColorIndex)];

    const std::vector<Draggable*> cs = cards();
    ASSERT_EQ(cs.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const Draggable* card = cs[static_cast<size_t>(i)];
        EXPECT_EQ(card->type, group[static_cast<size_t>(i)]);
        EXPECT_NEAR(at(card).x, -2.22f, 1e-5);
        EXPECT_NEAR(at(card).y, 6.53f - 1.54f * static_cast<float>(i), 1e-5);
        EXPECT_EQ(card->gameObject().getComponent<engine::SpriteRenderer>()->color(),
                  Game0401::ParseHtmlColor(card->type));
        EXPECT_TRUE(card->leftLimit);
        EXPECT_TRUE(card->useOffset);
        auto* collider = card->gameObject().getComponent<engine::Collider2D>();
        ASSERT_NE(collider, nullptr);
        EXPECT_FALSE(collider->enabled());
        EXPECT_TRUE(collider->isTrigger());
        auto* body = card->gameObject().getComponent<engine::Rigidbody2D>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Kinematic);
        // Nothing can pick a card up.
        EXPECT_TRUE(events->raycastAll(screenOf(at(card))).empty());
    }

    const std::vector<Draggable*> ps = pegs();
    ASSERT_EQ(ps.size(), 9u);
    std::multiset<std::string> pegColors, cardColors(group.begin(), group.end());
    std::string order;
    bool tilted = false;
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const Draggable* peg = ps[static_cast<size_t>(i)];
        pegColors.insert(peg->type);
        order += peg->type == group[static_cast<size_t>(i)] ? "=" : "x";
        EXPECT_GE(at(peg).x, 4.f);
        EXPECT_LE(at(peg).x, 5.f);
        EXPECT_NEAR(at(peg).y, 6.53f - 1.54f * static_cast<float>(i), 1e-5);
        float angle = peg->transform().localEulerAngles().z;
        EXPECT_LE(std::abs(angle), 10.f);
        tilted = tilted || std::abs(angle) > 0.5f;
        EXPECT_TRUE(peg->rightLimit);
        EXPECT_TRUE(peg->useOffset);
        EXPECT_FALSE(peg->correct);
        EXPECT_FALSE(open(peg));
        const engine::Color tint = Game0401::ParseHtmlColor(peg->type);
        EXPECT_EQ(TintOf(peg, "clip_a/color"), tint);
        EXPECT_EQ(TintOf(peg, "clip_b/color"), tint);
    }
    EXPECT_EQ(pegColors, cardColors);
    EXPECT_NE(order, "=========");  // shuffled
    EXPECT_TRUE(tilted);
}

TEST(Game0401Colors, HtmlColorTextsParse) {
    EXPECT_EQ(Game0401::ParseHtmlColor("#cad0d8"), engine::Color::rgb(0xca, 0xd0, 0xd8));
    EXPECT_EQ(Game0401::ParseHtmlColor("#04A39B"), engine::Color::rgb(0x04, 0xa3, 0x9b));
    for (const char* bad : {"", "#12345", "#1234567", "cad0d8x", "#cad0dg"})
        EXPECT_EQ(Game0401::ParseHtmlColor(bad), engine::Color::white()) << bad;
    // Every colour of the table is a distinct, valid one.
    std::set<std::tuple<float, float, float>> seen;
    for (const auto& group : Game0401::definedColors)
        for (const char* c : group) {
            engine::Color k = Game0401::ParseHtmlColor(c);
            seen.insert({k.r, k.g, k.b});
        }
    EXPECT_EQ(seen.size(), 36u);
}

// What the last play stored decides the next group: never the same one; anything that is not
// a group (absent, a text, out of range) leaves every group open and the play starts.
TEST_F(Game0401World, TheColourGroupDiffersFromTheStoredOneAndBadStoredValuesStillPlay) {
    struct Case {
        const char* what;
        std::function<void(engine::PrefsStore&)> store;
        int avoid;  // -1: none
    } cases[] = {
        {"group 0", [](engine::PrefsStore& p) { p.setInt(kColorKey, 0); }, 0},
        {"group 1", [](engine::PrefsStore& p) { p.setInt(kColorKey, 1); }, 1},
        {"group 2", [](engine::PrefsStore& p) { p.setInt(kColorKey, 2); }, 2},
        {"group 3", [](engine::PrefsStore& p) { p.setInt(kColorKey, 3); }, 3},
        {"absent", [](engine::PrefsStore& p) { p.deleteKey(kColorKey); }, -1},
        {"a text", [](engine::PrefsStore& p) { p.setString(kColorKey, "blue"); }, -1},
        {"a float", [](engine::PrefsStore& p) { p.setFloat(kColorKey, 2.5f); }, -1},
        {"too big", [](engine::PrefsStore& p) { p.setInt(kColorKey, 4); }, -1},
        {"negative", [](engine::PrefsStore& p) { p.setInt(kColorKey, -1); }, -1},
        {"the default", [](engine::PrefsStore& p) { p.setInt(kColorKey, 100); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::set<int> chosen;
        for (int round = 0; round < 12; ++round) {
            // As play-again does: the old pieces go at the end of the frame, after the new
            // ones have taken over their pictures.
            game->Delete();
            c.store(engine::PrefsStore::shared());
            game->Create();
            step();
            ASSERT_GE(game->useColorIndex, 0);
            ASSERT_LT(game->useColorIndex, 4);
            EXPECT_NE(game->useColorIndex, c.avoid);
            EXPECT_EQ(engine::PrefsStore::shared().getInt(kColorKey, -1), game->useColorIndex);
            EXPECT_EQ(pegs().size(), 9u);
            EXPECT_EQ(cards().size(), 9u);
            chosen.insert(game->useColorIndex);
        }
        // The draw is random among the groups allowed, not a fixed pick.
        EXPECT_GE(chosen.size(), 2u);
    }
}

TEST_F(Game0401World, SuccessivePlaysNeverRepeatTheirGroup) {
    int last = game->useColorIndex;
    std::set<int> seen{last};
    for (int i = 0; i < 40; ++i) {
        game->ActionAgain();
        step();
        EXPECT_NE(game->useColorIndex, last);
        last = game->useColorIndex;
        seen.insert(last);
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(cards().size(), 9u);
    EXPECT_EQ(pegs().size(), 9u);
}

// The tinted layers are white and greys only, so the tint gives the piece its colour and the
// grey its shading; the open look's jaws stand wider apart than the closed one's.
TEST(Game0401Pictures, TintedLayersAreGreyAndTheOpenJawsPart) {
    using Layer = Game0401Art::Layer;
    auto jawHeight = [](const engine::Image& img) {
        // A column just inside the jaw tip, which lies 26 pixels in from the picture's left.
        const int x = 26 + 14;
        int top = -1, bottom = -1;
        for (int y = 0; y < img.height(); ++y)
            if (img.pixel(x, y).a > 128) {
                if (top < 0) top = y;
                bottom = y;
            }
        return top < 0 ? 0 : bottom - top;
    };
    for (bool isOpen : {false, true}) {
        SCOPED_TRACE(isOpen ? "open" : "closed");
        const engine::Image tinted = Game0401Art::PegImage(isOpen, Layer::Tinted);
        int opaque = 0;
        for (int y = 0; y < tinted.height(); ++y)
            for (int x = 0; x < tinted.width(); ++x) {
                auto p = tinted.pixel(x, y);
                if (p.a < 250) continue;
                ++opaque;
                ASSERT_LE(std::abs(p.r - p.g), 1) << x << "," << y;
                ASSERT_LE(std::abs(p.g - p.b), 1) << x << "," << y;
                ASSERT_GE(p.r, 150) << "shades stay light enough to show the colour";
            }
        EXPECT_GT(opaque, 8000);
    }
    const int closed = jawHeight(Game0401Art::PegImage(false, Layer::Tinted));
    const int opened = jawHeight(Game0401Art::PegImage(true, Layer::Tinted));
    EXPECT_GT(closed, 30);
    EXPECT_GT(opened, closed + 25);
}

}  // namespace
