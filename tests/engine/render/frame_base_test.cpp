// Top layers changing over a still screen start from the kept picture beneath them: the pixels
// are what the whole list draws, and the picture follows what is beneath.
#include "RenderFixture.h"
#include "engine/render/FrameBase.h"
#include "engine/render/Stencil.h"

using namespace engine;

namespace {

class KeptBase : public RenderFixture {
protected:
    KeptBase() { render->setDamageCheck(true); }
};

TEST_F(KeptBase, AFadeOverAStillScreenIsTheBlendOfWhatIsBeneathWithTheVeil) {
    addSprite("left", solidSprite(30, 100, Color::rgb(200, 40, 0)), {-1.5f, 0, 0});
    auto* right = addSprite("right", solidSprite(30, 100, Color::rgb(0, 80, 240)), {1.5f, 0, 0});
    auto* veil = addSprite("veil", solidSprite(60, 100, Color::rgb(255, 255, 255)), {0, 0, 0}, 10);
    veil->setColor({1, 1, 1, 0});
    render->drawFrame();
    render->drawFrame();
    for (float a : {0.1f, 0.2f, 0.25f, 0.4f, 0.5f, 0.6f, 0.75f, 0.9f, 1.f, 0.4f, 0.f}) {
        veil->setColor({1, 1, 1, a});
        render->drawFrame();
        const auto blend = [a](Color c) {
            return Color{c.r + (1 - c.r) * a, c.g + (1 - c.g) * a, c.b + (1 - c.b) * a, 1};
        };
        EXPECT_COLOR(probe({-1.5f, 0}), blend(Color::rgb(200, 40, 0))) << a;
        EXPECT_COLOR(probe({1.5f, 0}), blend(Color::rgb(0, 80, 240))) << a;
    }
    // One picture made, every fade frame after the first drawn from it. The veil came over the
    // last frame (at 0 it draws nothing): the picture is that frame's pixels, copied.
    EXPECT_EQ(render->basesMade(), 1u);
    EXPECT_EQ(render->basesCopied(), 1u);
    EXPECT_EQ(render->framesFromBase(), 11u);
    EXPECT_COLOR(probe({-1.5f, 0}), Color::rgb(200, 40, 0));  // the end state is the screen

    // Something beneath changes mid-fade: a new picture, with it (green tint: 0, 80, 0).
    right->setColor(Color::rgb(0, 255, 0));
    veil->setColor({1, 1, 1, 0.5f});
    render->drawFrame();
    EXPECT_EQ(render->basesMade(), 2u);
    EXPECT_EQ(render->basesCopied(), 1u);  // the screen showed the old green: drawn
    EXPECT_COLOR(probe({1.5f, 0}), (Color{0.5f, (80 / 255.f + 1) / 2, 0.5f, 1}));
    EXPECT_EQ(render->damageCheckFailures(), 0u);
    EXPECT_GE(render->damageChecks(), 7u);
}

TEST_F(KeptBase, SomethingMovingOverAStillScreenKeepsItAfterAFewFrames) {
    auto* ground = addSprite("ground", solidSprite(60, 100, Color::rgb(90, 90, 90)), {0, 0, 0});
    auto* dot = addSprite("dot", solidSprite(4, 4, Color::rgb(255, 0, 0)), {0, 0, 0}, 10);
    auto* veil = addSprite("veil", solidSprite(60, 100, Color::rgb(0, 0, 0)), {0, 0, 0}, 20);
    veil->setColor({1, 1, 1, 0});
    render->drawFrame();
    for (int i = 1; i <= 2; ++i) {
        dot->transform().setLocalPosition({0.3f * i, 0, 0});
        render->drawFrame();
    }
    EXPECT_EQ(render->basesMade(), 0u);  // two small moves: drawn as they are
    for (int i = 3; i <= 6; ++i) {
        dot->transform().setLocalPosition({0.3f * i, 0, 0});
        render->drawFrame();
    }
    EXPECT_EQ(render->basesMade(), 1u);  // the third in a row keeps the ground
    EXPECT_EQ(render->framesFromBase(), 4u);
    EXPECT_COLOR(probe({1.8f, 0}), Color::rgb(255, 0, 0));
    EXPECT_COLOR(probe({1.2f, 0}), Color::rgb(90, 90, 90));

    // The ground changes on every other frame: nothing stays beneath for long, no new picture.
    for (int i = 0; i < 24; ++i) {
        if (i % 2 == 0) ground->setColor(i % 4 == 0 ? Color::rgb(200, 200, 200) : Color::white());
        dot->transform().setLocalPosition({-0.1f * i, 0, 0});
        render->drawFrame();
    }
    EXPECT_EQ(render->basesMade(), 1u);
    EXPECT_COLOR(probe({-2.3f, 0}), Color::rgb(255, 0, 0));

    render->setKeepBase(false);
    const uint64_t made = render->basesMade();
    for (float a : {0.3f, 0.6f}) {
        veil->setColor({1, 1, 1, a});
        render->drawFrame();
    }
    EXPECT_EQ(render->basesMade(), made);
    EXPECT_EQ(render->damageCheckFailures(), 0u);
}

// A picture made under a fade, while a card beneath the curtain pulsed, holds less than what
// stays still once the card settles. A piece moving over the card has the card drawn again on
// each frame, until the picture is drawn anew to hold it: once that longer still part has lasted
// a few frames, and when the card's pixels drawn again are worth it (a large piece, not a speck).
class UnderAFade : public RenderFixture, public ::testing::WithParamInterface<int> {};

TEST_P(UnderAFade, APictureIsDrawnAnewToHoldWhatSettledWhenThatPays) {
    const int dot = GetParam();
    const bool pays = dot >= 16;
    render->setDamageCheck(true);
    addSprite("ground", solidSprite(60, 100, Color::rgb(90, 90, 90)), {0, 0, 0});
    auto* card = addSprite("card", solidSprite(40, 20, Color::rgb(0, 0, 200)), {0, 0, 0}, 5);
    auto* piece = addSprite("piece", solidSprite(dot, dot, Color::rgb(255, 0, 0)), {0, 0, 0}, 10);
    auto* veil = addSprite("veil", solidSprite(60, 100, Color::rgb(0, 0, 0)), {0, 0, 0}, 20);
    render->drawFrame();
    for (int i = 0; i < 6; ++i) {
        veil->setColor({1, 1, 1, 1 - i / 6.f});
        card->setColor({1, 1, 1, 0.5f + i / 12.f});
        render->drawFrame();
    }
    veil->setColor({1, 1, 1, 0});
    card->setColor(Color::white());
    EXPECT_EQ(render->basesMade(), 1u);  // the ground alone, under the fade
    auto moveTo = [&](int i) {
        piece->transform().setLocalPosition({-0.5f + 0.1f * i, 0, 0});
        render->drawFrame();
    };
    for (int i = 0; i < 7; ++i) moveTo(i);
    EXPECT_EQ(render->basesMade(), 1u);
    const uint64_t served = render->framesFromBase();
    for (int i = 7; i < 20; ++i) moveTo(i);
    EXPECT_EQ(render->basesMade(), pays ? 2u : 1u);
    EXPECT_EQ(render->framesFromBase(), served + 13);  // every frame from a picture
    EXPECT_COLOR(probe({-0.5f + 0.1f * 19, 0}), Color::rgb(255, 0, 0));
    EXPECT_COLOR(probe({-1.8f, 0}), Color::rgb(0, 0, 200));

    // Moving on, nothing more to hold: the picture is not drawn again.
    for (int i = 20; i < 40; ++i) moveTo(i);
    EXPECT_EQ(render->basesMade(), pays ? 2u : 1u);
    EXPECT_EQ(render->damageCheckFailures(), 0u);
    EXPECT_GE(render->damageChecks(), 39u);
}

INSTANTIATE_TEST_SUITE_P(PieceSizes, UnderAFade, ::testing::Values(2, 16));

// Which leading commands may be kept: the first clears the whole target, and no later draw
// depends on a stencil they write.
TEST(FrameBaseCut, StopsBeforeAStencilALaterDrawUses) {
    Stencil mask(8, 8), other(8, 8);
    auto clear = [](PixelRect clip) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Clear;
        c.clip = clip;
        return c;
    };
    auto writes = [](Stencil* s) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::StencilMask;
        c.writes = s;
        return c;
    };
    auto tests = [](const Stencil* s) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Fill;
        c.stencil = s;
        return c;
    };
    const PixelRect all{0, 0, 8, 8};
    struct Case {
        const char* what;
        std::vector<DrawCommand> commands;
        size_t cut, expected;
    };
    const Case cases[] = {
        {"no stencils", {clear(all), tests(nullptr), tests(nullptr)}, 2, 2},
        {"a later draw tests a kept write", {clear(all), writes(&mask), tests(&mask)}, 2, 1},
        {"a later draw writes it again", {clear(all), writes(&mask), writes(&mask)}, 2, 1},
        {"another stencil", {clear(all), writes(&other), tests(&mask)}, 2, 2},
        {"written and tested after the cut", {clear(all), writes(&mask), tests(&mask)}, 1, 1},
        {"no whole clear first", {clear({0, 0, 8, 4}), tests(nullptr)}, 1, 0},
        {"a cut past the end", {clear(all)}, 5, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FrameBase::safeCut(c.commands, c.cut, 8, 8), c.expected) << c.what;
}

}  // namespace
