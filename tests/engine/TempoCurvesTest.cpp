/*
 * Checks the functions that work on a tempo curve, whose point values are shares of a base tempo:
 * fitting a range around it, moving its first share into the base, and turning a slot's length
 * into seconds. One helper builds curves from bare lists of shares, and the range and rebase
 * functions get them unrepaired, so NaN shares reach them. The seconds tests sanitize a curve and
 * build a time map from it before asking for a length.
 */
#include "engine/TempoCurves.h"
#include "engine/TempoMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace vlm;

namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Spaces the shares evenly over 0 to 1: three land at x 0, 0.5 and 1. A single share has no
// interval to divide by and goes to 0.
DrawnClip curveOf (std::vector<float> shares)
{
    DrawnClip clip;
    for (size_t i = 0; i < shares.size(); ++i)
    {
        DrawnPoint p;
        p.x = shares.size() > 1 ? (float) i / (float) (shares.size() - 1) : 0.0f;
        p.value = shares[i];
        clip.add (p);
    }
    return clip;
}

//==============================================================================
struct FitCase
{
    const char* what;
    TempoRange given;
    std::vector<float> shares;
    TempoRange expect;
};

class RangeFitting : public ::testing::TestWithParam<FitCase>
{
};

TEST_P (RangeFitting, HoldsTheCurveWithinTheLimits)
{
    const auto& c = GetParam();
    const auto fitted = fitTempoRange (c.given, curveOf (c.shares));
    EXPECT_FLOAT_EQ (fitted.low, c.expect.low);
    EXPECT_FLOAT_EQ (fitted.high, c.expect.high);

    // Whatever came in, the result holds every share and 1, and stays within the limits.
    EXPECT_GE (fitted.low, kMinTempoShare);
    EXPECT_LE (fitted.high, kMaxTempoShare);
    EXPECT_LE (fitted.low, 1.0f);
    EXPECT_GE (fitted.high, 1.0f);
    for (auto s : c.shares)
    {
        // NaN compares false with everything, so it would fail the check although the fitting
        // ignores it.
        if (! std::isnan (s))
        {
            EXPECT_TRUE (fitted.low <= s && s <= fitted.high) << s;
        }
    }
}

// 0.001 to 100 stops at 60 on top, and its low end rises to 60 / 60 = 1 to keep the span at 60 to
// 1. A curve that itself holds 0.02 and 60 spans 3000 to 1 and is still kept whole. Ends closer
// than a factor of 1.05 are spread, so 1 to 1.01 becomes 1 to 1.05, while 59.99 to 60 is already
// wide once its low end drops to 1.
INSTANTIATE_TEST_SUITE_P (
    TempoCurves, RangeFitting,
    ::testing::Values (FitCase { "widensToTheCurve", { 0.5f, 2.0f }, { 1.0f, 3.0f }, { 0.5f, 3.0f } },
                       FitCase { "nanEndsTakeDefaults", { kNaN, kNaN }, { 1.0f, 1.0f }, { 0.625f, 1.25f } },
                       FitCase { "infiniteEndTakesDefault", { 0.5f, kInf }, { 1.0f, 1.0f }, { 0.5f, 1.25f } },
                       FitCase { "limitedToSixtyToOne", { 0.001f, 100.0f }, { 1.0f, 1.0f }, { 1.0f, 60.0f } },
                       FitCase { "tooNarrowWidens", { 1.0f, 1.01f }, { 1.0f, 1.0f }, { 1.0f, 1.05f } },
                       FitCase { "spanGivesWayToTheCurve", { 0.02f, 60.0f }, { 1.0f, 0.02f, 60.0f }, { 0.02f, 60.0f } },
                       FitCase { "nanSharesIgnored", { 0.625f, 1.25f }, { 1.0f, kNaN, 2.0f }, { 0.625f, 2.0f } },
                       FitCase { "narrowAtTheTop", { 59.99f, 60.0f }, { 1.0f, 60.0f }, { 1.0f, 60.0f } },
                       FitCase { "nothingToChange", { 0.625f, 1.25f }, {}, { 0.625f, 1.25f } }),
    [] (const auto& p) { return std::string (p.param.what); });

//==============================================================================
TEST (TempoRebase, MovesTheFirstTempoIntoTheBase)
{
    // The first tempo is 1.5 x 120 = 180, so shares and range ends are divided by 1.5: 0.6 to 1.5
    // becomes 0.4 to 1. The later tempo stays put, as 0.667 x 180 is again 120.
    const auto r = rebaseTempo (curveOf ({ 1.5f, 1.0f }), 120.0, { 0.6f, 1.5f });
    EXPECT_DOUBLE_EQ (r.base, 180.0);
    ASSERT_EQ (r.curve.count, 2u);
    EXPECT_FLOAT_EQ (r.curve.points[0].value, 1.0f);
    EXPECT_NEAR (r.curve.points[1].value, 1.0 / 1.5, 1.0e-6);
    EXPECT_FLOAT_EQ (r.range.low, 0.4f);
    EXPECT_FLOAT_EQ (r.range.high, 1.0f);
}

TEST (TempoRebase, TheFieldsLimitAndTheLaterPointsHoldTheBase)
{
    // 1200 BPM at the start cannot be a Tempo: the field stops at 600.
    auto r = rebaseTempo (curveOf ({ 10.0f, 10.0f }), 120.0, {});
    EXPECT_DOUBLE_EQ (r.base, 600.0);
    EXPECT_FLOAT_EQ (r.curve.points[0].value, 1.0f);
    // The later point still has to mean 10 x 120 = 1200 BPM, which is a share of 2 over a base of
    // 600.
    EXPECT_NEAR (r.curve.points[1].value, 2.0, 1.0e-6);

    // A later point at 12 BPM keeps every share within 60 to 1: the base stays at most 720
    // (12 x 60) and then at 600; a later point at 0.5 x 120 = 60 BPM allows up to 3600.
    r = rebaseTempo (curveOf ({ 10.0f, 0.1f }), 120.0, {});
    EXPECT_DOUBLE_EQ (r.base, 600.0);
    EXPECT_NEAR (r.curve.points[1].value * r.base, 12.0, 1.0e-3);

    // A later point at 6000 BPM needs a base of at least 100.
    r = rebaseTempo (curveOf ({ 0.1f, 50.0f }), 120.0, {});
    // The first point alone would give 12 BPM, and 6000 / 12 = 500 is far above the top share of
    // 60. The base therefore rises to 6000 / 60.
    EXPECT_DOUBLE_EQ (r.base, 100.0);
    EXPECT_NEAR (r.curve.points[1].value * r.base, 6000.0, 1.0e-2);
}

TEST (TempoRebase, RoundsToHundredthsAndIgnoresTinyMoves)
{
    auto r = rebaseTempo (curveOf ({ 1.00001f, 2.0f }), 120.0, { 0.5f, 2.0f });
    EXPECT_DOUBLE_EQ (r.base, 120.0); // 120.0012 rounds to 120.00
    EXPECT_FLOAT_EQ (r.curve.points[0].value, 1.0f);
    // Dividing by the first share would give 1.99998, too far off for this comparison. The share
    // must follow the rounded base, which has not moved.
    EXPECT_FLOAT_EQ (r.curve.points[1].value, 2.0f);
    EXPECT_FLOAT_EQ (r.range.low, 0.5f);

    r = rebaseTempo (curveOf ({ 1.0f / 3.0f, 1.0f }), 100.0, {});
    EXPECT_DOUBLE_EQ (r.base, 33.33);
}

struct NoRebaseCase
{
    const char* what;
    std::vector<float> shares;
    double base;
};

class TempoNoRebase : public ::testing::TestWithParam<NoRebaseCase>
{
};

// Covers input that gives no usable new base: a lone point, a base that is zero, negative or not
// finite, or a NaN first share.
TEST_P (TempoNoRebase, LeavesCurveBaseAndRange)
{
    const auto& c = GetParam();
    const auto given = curveOf (c.shares);
    const auto r = rebaseTempo (given, c.base, { 0.5f, 2.0f });
    // Point for point; a NaN share must come back as the NaN it was.
    ASSERT_EQ (r.curve.count, given.count);
    for (size_t i = 0; i < given.size(); ++i)
    {
        const auto& a = r.curve.points[i];
        const auto& b = given.points[i];
        EXPECT_EQ (a.x, b.x);
        EXPECT_TRUE (a.value == b.value || (std::isnan (a.value) && std::isnan (b.value))) << i;
    }
    EXPECT_TRUE (r.range == (TempoRange { 0.5f, 2.0f }));
    // A NaN base equals nothing, itself included, so that row checks curve and range only.
    if (! std::isnan (c.base))
    {
        EXPECT_EQ (r.base, c.base);
    }
}

INSTANTIATE_TEST_SUITE_P (TempoCurves, TempoNoRebase,
                          ::testing::Values (NoRebaseCase { "onePoint", { 2.0f }, 120.0 },
                                             NoRebaseCase { "zeroBase", { 2.0f, 1.0f }, 0.0 },
                                             NoRebaseCase { "negativeBase", { 2.0f, 1.0f }, -5.0 },
                                             NoRebaseCase { "nanBase", { 2.0f, 1.0f }, std::nan ("") },
                                             NoRebaseCase { "infiniteBase", { 2.0f, 1.0f }, HUGE_VAL },
                                             NoRebaseCase { "nanFirstShare", { kNaN, 1.0f }, 120.0 }),
                          [] (const auto& p) { return std::string (p.param.what); });

//==============================================================================
fwk::dsp::ClipTimeMap mapOf (std::vector<float> shares)
{
    auto curve = curveOf (shares);
    // Sanitizing pins the first share to 1 and the ends to x 0 and 1, which the map needs. A flat
    // curve builds no map, and the empty one returned then stands for a steady tempo.
    sanitizeTempo (curve);
    fwk::dsp::ClipTimeMap map;
    buildTempoMap (curve, map);
    return map;
}

struct SecondsCase
{
    const char* what;
    // Its first number picks the unit of the duration: 0 for seconds, 1 for beats, 2 for bars.
    SlotLength length;
    std::vector<float> tempoCurve; // empty: no map
    double expect;
};

class SlotSeconds : public ::testing::TestWithParam<SecondsCase>
{
};

TEST_P (SlotSeconds, FollowsModeTempoAndCurve)
{
    const auto& c = GetParam();
    const auto map = c.tempoCurve.empty() ? fwk::dsp::ClipTimeMap {} : mapOf (c.tempoCurve);
    const auto seconds = slotSeconds (c.length, map);
    EXPECT_NEAR (seconds, c.expect, 1.0e-9 * std::max (1.0, c.expect));
    EXPECT_TRUE (std::isfinite (seconds));
    // 0.01 seconds is the floor that zero, negative and NaN durations fall to.
    EXPECT_GE (seconds, 0.01);
}

// timeMode, duration, slotTempo, followsHost, hostTempo, beatQuarters, barQuarters
constexpr double kNaNd = std::numeric_limits<double>::quiet_NaN();

// The slot's tempo counts beats, the host's counts quarters. Four dotted-quarter beats at 120 take
// 4 x 60 / 120 = 2 s, but a host at 90 gives 90 / 1.5 = 60 beats a minute and 4 s. Two bars of 3
// quarters are 6 / 1.5 = 4 beats. A host tempo of 0, 0.5, 10000, NaN or infinity falls back to the
// slot's own, while 1 is accepted.
INSTANTIATE_TEST_SUITE_P (
    TempoCurves, SlotSeconds,
    ::testing::Values (
        SecondsCase { "secondsIgnoreTheCurve", { 0, 2.5, 120, false, 0, 1, 4 }, { 1.0f, 2.0f, 2.0f }, 2.5 },
        SecondsCase { "secondsIgnoreTheTempo", { 0, 2.5, 40, true, 200, 1, 4 }, {}, 2.5 },
        SecondsCase { "beatsQuarter", { 1, 4, 120, false, 0, 1, 4 }, {}, 2.0 },
        SecondsCase { "beatsDottedQuarter", { 1, 4, 120, false, 0, 1.5, 4 }, {}, 2.0 },
        SecondsCase { "barsSixEight", { 2, 2, 120, false, 0, 1.5, 3 }, {}, 2.0 },
        SecondsCase { "zeroDuration", { 1, 0, 120, false, 0, 1, 4 }, {}, 0.01 },
        SecondsCase { "zeroSeconds", { 0, 0, 120, false, 0, 1, 4 }, {}, 0.01 },
        SecondsCase { "negativeDuration", { 2, -3, 120, false, 0, 1, 4 }, {}, 0.01 },
        SecondsCase { "nanDuration", { 2, kNaNd, 120, false, 0, 1, 4 }, {}, 0.01 },
        SecondsCase { "zeroTempoIs120", { 1, 4, 0, false, 0, 1, 4 }, {}, 2.0 },
        SecondsCase { "nanTempoIs120", { 1, 4, kNaNd, false, 0, 1, 4 }, {}, 2.0 },
        SecondsCase { "hostTempo", { 1, 4, 120, true, 60, 1, 4 }, {}, 4.0 },
        SecondsCase { "hostTempoInBeatUnits", { 1, 4, 120, true, 90, 1.5, 4 }, {}, 4.0 },
        SecondsCase { "hostAbsent", { 1, 4, 120, true, 0, 1, 4 }, {}, 2.0 },
        SecondsCase { "hostNaN", { 1, 4, 120, true, kNaNd, 1, 4 }, {}, 2.0 },
        SecondsCase { "hostHalfBpm", { 1, 4, 120, true, 0.5, 1, 4 }, {}, 2.0 },
        SecondsCase { "hostInfinite", { 2, 4, 120, true, HUGE_VAL, 1, 4 }, {}, 8.0 },
        SecondsCase { "hostTooFast", { 1, 4, 120, true, 10000, 1, 4 }, {}, 2.0 },
        SecondsCase { "hostOneBpm", { 1, 1, 120, true, 1, 1, 4 }, {}, 60.0 },
        SecondsCase { "flatCurveChangesNothing", { 2, 1, 120, false, 0, 1, 4 }, { 1.0f, 1.0f }, 2.0 },
        SecondsCase { "shortMoveWithCurve", { 1, 0, 120, false, 0, 1, 4 }, { 1.0f, 60.0f, 60.0f }, 0.01 }),
    [] (const auto& p) { return std::string (p.param.what); });

TEST (SlotSecondsCurve, AFasterCurveShortensBeatsAndBars)
{
    // From the slot's tempo up to twice it by the middle, then twice it to the end: between half
    // and all of the plain length.
    const auto map = mapOf ({ 1.0f, 2.0f, 2.0f });
    ASSERT_GE (map.count, 2u);

    const SlotLength beats { 1, 4, 120, false, 0, 1, 4 };
    const auto seconds = slotSeconds (beats, map);
    // Map time is 60 / share integrated over the curve, 60 for a steady tempo, so it replaces the
    // 60 in beats x 60 / BPM. Here it is about 35.8, giving 4 x 35.8 / 120 = 1.19 s. The first
    // half, from share 1 to 2, adds 30 ln 2 and the second adds 0.5 x 30.
    EXPECT_NEAR (seconds, 4.0 * map.totalTime() / 120.0, 1.0e-12);
    EXPECT_GT (seconds, 1.0);
    EXPECT_LT (seconds, 1.5);

    // The exact map time of that curve is 30 ln 2 + 15.
    EXPECT_NEAR (map.totalTime(), 30.0 * std::log (2.0) + 15.0, 0.05);

    const SlotLength bars { 2, 1, 120, false, 0, 1, 4 };
    EXPECT_NEAR (slotSeconds (bars, map), seconds, 1.0e-12);
}

} // namespace
