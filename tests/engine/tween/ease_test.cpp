/*
 * Compares evaluateEase with a table of expected values for each listed curve, then checks the
 * ends and the clamping of its input. A separate test scans OutBack for its peak, which three
 * sample points could miss.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {
struct EaseRow {
    Ease ease;
    const char* name;
    std::array<float, 3> at;  // values at t = 0.2, 0.5, 0.7 from the standard formulas
};

// Expected values computed independently from the published formulas (c1 = 1.70158).
const EaseRow kRows[] = {
    {Ease::Linear, "Linear", {0.2000000f, 0.5000000f, 0.7000000f}},
    {Ease::InQuad, "InQuad", {0.0400000f, 0.2500000f, 0.4900000f}},
    {Ease::OutQuad, "OutQuad", {0.3600000f, 0.7500000f, 0.9100000f}},
    {Ease::InOutQuad, "InOutQuad", {0.0800000f, 0.5000000f, 0.8200000f}},
    {Ease::InSine, "InSine", {0.0489435f, 0.2928932f, 0.5460095f}},
    {Ease::OutSine, "OutSine", {0.3090170f, 0.7071068f, 0.8910065f}},
    {Ease::InOutSine, "InOutSine", {0.0954915f, 0.5000000f, 0.7938926f}},
    {Ease::InCubic, "InCubic", {0.0080000f, 0.1250000f, 0.3430000f}},
    {Ease::OutCubic, "OutCubic", {0.4880000f, 0.8750000f, 0.9730000f}},
    {Ease::InOutCubic, "InOutCubic", {0.0320000f, 0.5000000f, 0.8920000f}},
    {Ease::InQuart, "InQuart", {0.0016000f, 0.0625000f, 0.2401000f}},
    {Ease::OutQuart, "OutQuart", {0.5904000f, 0.9375000f, 0.9919000f}},
    {Ease::InOutQuart, "InOutQuart", {0.0128000f, 0.5000000f, 0.9352000f}},
    {Ease::InExpo, "InExpo", {0.0039062f, 0.0312500f, 0.1250000f}},
    {Ease::OutExpo, "OutExpo", {0.7500000f, 0.9687500f, 0.9921875f}},
    {Ease::InOutExpo, "InOutExpo", {0.0078125f, 0.5000000f, 0.9687500f}},
    {Ease::InBack, "InBack", {-0.0464506f, -0.0876975f, 0.0928677f}},
    {Ease::OutBack, "OutBack", {0.7058022f, 1.0876975f, 1.0801995f}},
    {Ease::InOutBack, "InOutBack", {-0.0925557f, 0.5000000f, 1.0788335f}},
    {Ease::InBounce, "InBounce", {0.0600000f, 0.2343750f, 0.3193750f}},
    {Ease::OutBounce, "OutBounce", {0.3025000f, 0.7656250f, 0.9306250f}},
    {Ease::InOutBounce, "InOutBounce", {0.1137500f, 0.5000000f, 0.9550000f}},
};
}  // namespace

TEST(Ease, MatchesStandardFormulasAndEndsExactly) {
    // 0.2 and 0.7 lie in different halves of the in-out curves, and 0.5 is where the halves meet.
    // The order must match the columns of EaseRow::at.
    const float ts[] = {0.2f, 0.5f, 0.7f};
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(evaluateEase(row.ease, ts[i]), row.at[i], 2e-6f);
        // Exact ends, and inputs outside 0..1 clamp to them.
        EXPECT_EQ(evaluateEase(row.ease, 0.f), 0.f);
        // The ends are compared exactly because a bare formula can miss them: 1 - 2^(-10t) for
        // OutExpo gives 1 - 1/1024 at t = 1, which would leave a tween just short of its target.
        EXPECT_EQ(evaluateEase(row.ease, 1.f), 1.f);
        EXPECT_EQ(evaluateEase(row.ease, -0.5f), 0.f);
        EXPECT_EQ(evaluateEase(row.ease, 1.5f), 1.f);
    }
}

TEST(Ease, OutBackOvershootsByTheStandardAmount) {
    // The peak of out-back with overshoot 1.70158 is about 1.1: a ten percent overshoot.
    float peak = 0;
    // The peak lies near t = 0.58, where the curve is flat, so steps of 0.001 come well within the
    // tolerance.
    for (int i = 0; i <= 1000; ++i) peak = std::max(peak, evaluateEase(Ease::OutBack, i / 1000.f));
    EXPECT_NEAR(peak, 1.0999f, 5e-4f);
}
