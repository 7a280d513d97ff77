/*
 * Checks how a drawn tempo curve is repaired and turned into a map between position in a clip and
 * elapsed time. The map is built from pieces with a limit of 160 knots, so its totals are compared
 * with closed formulas where one exists and with a fine numerical integral elsewhere. Random
 * curves from fixed seeds then test that position to time and back returns the start. A map needs
 * a curve that runs from x 0 to x 1, which is what sanitizing guarantees, so tests of refusal pass
 * raw curves and the random ones are sanitized first.
 */
#include "engine/TempoMap.h"
#include "engine/UnitCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <vector>

using fwk::dsp::ClipTimeMap;
using vlm::DrawnClip;
using vlm::DrawnPoint;

namespace
{
constexpr float kNaNf = std::numeric_limits<float>::quiet_NaN();

DrawnClip curveOf (std::initializer_list<DrawnPoint> points)
{
    DrawnClip c;

    for (const auto& p : points)
        c.add (p);

    return c;
}

// The defaults give a Linear point with no bend and the full window 0 to 1, which is also how
// sanitizing writes a point whose window it turns off.
DrawnPoint pt (float x, float share, std::uint8_t shape = 0, float bend = 0.0f, float from = 0.0f, float to = 1.0f)
{
    return { x, share, shape, bend, from, to };
}

// Map time of a whole curve by composite Simpson over each segment (the rate is smooth inside).
double integratedTime (const DrawnClip& c, int intervalsPerSegment)
{
    double total = 0.0;

    for (size_t i = 0; i + 1 < c.size(); ++i)
    {
        const auto& a = c.points[i];
        const auto& b = c.points[i + 1];
        const double w = static_cast<double> (b.x) - a.x;

        // Points sharing an x form a jump of no width, which takes no time. The negated test skips
        // a NaN width too.
        if (! (w > 0.0))
            continue;

        const auto rate = [&] (double f)
        {
            const auto shape = fwk::dsp::unitCurveFrom (a.shape);
            const auto u = fwk::dsp::windowedCurve (shape, f, a.bend, a.from, a.to);
            // Hold keeps the left share up to the very end of its segment. Taking the right share
            // at f = 1 would put the jump inside the integrand and spoil Simpson's rule.
            const auto held = shape == fwk::dsp::UnitCurve::hold;
            const auto share = f >= 1.0 ? (held ? a.value : b.value) : a.value + (b.value - a.value) * u;
            return vlm::tempoRate (share);
        };

        // Substituting f = u^2 (3 - 2u) smooths the square-root ends of the logarithmic shapes.
        const auto g = [&] (double u) { return rate (u * u * (3.0 - 2.0 * u)) * 6.0 * u * (1.0 - u); };
        // Simpson's rule needs an even count here, with inner weights 4 for odd and 2 for even
        // samples. Both end samples are 0, because the substitution's factor u (1 - u) vanishes
        // there.
        const auto n = intervalsPerSegment;
        double sum = g (0.0) + g (1.0);

        for (int k = 1; k < n; ++k)
            sum += g (static_cast<double> (k) / n) * (k % 2 == 1 ? 4.0 : 2.0);

        total += sum * w / (3.0 * n);
    }

    return total;
}

// Shares run from e^-2.5, about 0.08, to e^2.5, about 12, spread evenly by ratio so that slow and
// fast tempos are equally likely. The result is sanitized: sorted, first share 1, ends at 0 and 1.
DrawnClip randomCurve (std::mt19937& rng, int maxPoints = 64)
{
    std::uniform_int_distribution<int> points (2, maxPoints), shape (0, 7);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f), bend (-0.95f, 0.95f), logShare (-2.5f, 2.5f);

    DrawnClip c;
    const auto n = points (rng);

    for (int i = 0; i < n; ++i)
    {
        auto from = unit (rng), to = unit (rng);

        // A reversed window would be turned off by sanitizing, so fewer curves would test windows.
        if (from > to)
            std::swap (from, to);

        const auto windowed = unit (rng) < 0.3f;
        // Braces evaluate their items from left to right, which fixes the order of the random
        // draws. Function arguments have no such order, so a call to pt here could change the
        // curves a seed gives.
        c.add ({ unit (rng), std::exp (logShare (rng)), static_cast<std::uint8_t> (shape (rng)), bend (rng),
                 windowed ? from : 0.0f, windowed ? to : 1.0f });
    }

    vlm::sanitizeTempo (c);
    return c;
}
} // namespace

TEST (TempoRate, FollowsTheShareWithinItsLimits)
{
    EXPECT_EQ (vlm::tempoRate (1.0), 60.0);
    EXPECT_EQ (vlm::tempoRate (2.0), 30.0);
    EXPECT_EQ (vlm::tempoRate (60.0), 1.0);
    EXPECT_EQ (vlm::tempoRate (600.0), 1.0);
    // Shares below the minimum count as the minimum. It is 1/60 rounded to a float, slightly too
    // large, so the rate ends just under 3600.
    EXPECT_EQ (vlm::tempoRate (0.001), 3599.999812245379);
    EXPECT_EQ (vlm::tempoRate (vlm::kMinTempoShare), 3599.999812245379);
}

TEST (BuildTempoMap, FlatOrTooShortCurvesHaveNoMap)
{
    ClipTimeMap map;
    // A stale count shows that a refusal empties the map and does not merely leave it alone.
    map.count = 5;
    EXPECT_FALSE (vlm::buildTempoMap (curveOf ({ pt (0, 1), pt (1, 1) }), map));
    EXPECT_EQ (map.count, 0u);

    EXPECT_FALSE (vlm::buildTempoMap (curveOf ({ pt (0, 1), pt (0.5f, 1, 3), pt (1, 1) }), map));
    EXPECT_FALSE (vlm::buildTempoMap (curveOf ({ pt (0, 2) }), map));
    EXPECT_FALSE (vlm::buildTempoMap (DrawnClip {}, map));
    EXPECT_EQ (map.count, 0u);
}

// The first point must sit at 0 and the last at 1. The third curve has two points but both at 0,
// so it never reaches the end.
TEST (BuildTempoMap, CurvesThatDoNotSpanTheClipAreRefused)
{
    ClipTimeMap map;
    EXPECT_FALSE (vlm::buildTempoMap (curveOf ({ pt (0.1f, 1), pt (1, 2) }), map));
    EXPECT_FALSE (vlm::buildTempoMap (curveOf ({ pt (0, 1), pt (0.9f, 2) }), map));
    EXPECT_FALSE (vlm::buildTempoMap (curveOf ({ pt (0, 1), pt (0, 2) }), map));
    EXPECT_EQ (map.count, 0u);
}

TEST (BuildTempoMap, LinearDoublingTakesSixtyLnTwo)
{
    ClipTimeMap map;
    ASSERT_TRUE (vlm::buildTempoMap (curveOf ({ pt (0, 1), pt (1, 2) }), map));
    EXPECT_GE (map.count, 2u);
    EXPECT_LE (map.count, 160u);
    EXPECT_NEAR (map.totalTime(), 60.0 * std::log (2.0), 60.0 * std::log (2.0) * 1e-9);

    // The share at x is 1 + x, and 60 / (1 + x) integrated from 0 to p is 60 ln (1 + p).
    for (double p : { 0.1, 0.37, 0.5, 0.93 })
        EXPECT_NEAR (map.timeAt (p), 60.0 * std::log1p (p), 1e-7) << p;
}

TEST (BuildTempoMap, HoldKeepsTheShareUntilTheNextPoint)
{
    ClipTimeMap map;
    ASSERT_TRUE (vlm::buildTempoMap (curveOf ({ pt (0, 1, 7), pt (0.5f, 2, 7), pt (1, 0.5f) }), map));
    EXPECT_EQ (map.count, 3u); // constant pieces need no refinement
    EXPECT_NEAR (map.totalTime(), 0.5 * 60.0 + 0.5 * 30.0, 1e-12);
    // A quarter of the clip at share 1 takes 0.25 x 60 = 15. At 0.75 the first half has taken 30
    // and a quarter at rate 30 adds 7.5. The last point's share of 0.5 has no width and adds
    // nothing.
    EXPECT_NEAR (map.timeAt (0.25), 15.0, 1e-12);
    EXPECT_NEAR (map.timeAt (0.75), 37.5, 1e-12);
}

TEST (BuildTempoMap, ExtremeSharesStayWithinTheRateLimits)
{
    ClipTimeMap map;
    ASSERT_TRUE (vlm::buildTempoMap (curveOf ({ pt (0, vlm::kMinTempoShare, 7), pt (0.5f, 60, 7), pt (1, 60) }), map));
    EXPECT_NEAR (map.totalTime(), 0.5 * 3599.999812245379 + 0.5, 1e-9);
}

namespace
{
struct ShapeCase
{
    std::uint8_t shape;
    float bend, from, to;
};

// GoogleTest finds this by the namespace of ShapeCase, so the two must stay together; otherwise a
// failing case is not printed in this form.
void PrintTo (const ShapeCase& c, std::ostream* os)
{
    *os << "shape=" << int (c.shape) << ",bend=" << c.bend << ",window=" << c.from << ".." << c.to;
}

class TempoShapes : public ::testing::TestWithParam<ShapeCase>
{
};
} // namespace

// Every shape, including the ends of infinite slope of the logarithmic ones: the piecewise
// quadratic stays within a few parts in 1e8 of the true map time.
TEST_P (TempoShapes, TotalTimeMatchesTheIntegratedCurve)
{
    const auto& c = GetParam();

    // One rising and one falling first segment, since a steep end bends the rate differently in
    // each direction.
    for (auto [s0, s1] : { std::pair { 1.0f, 3.0f }, std::pair { 1.0f, 0.25f } })
    {
        const auto curve = curveOf (
            { pt (0, s0, c.shape, c.bend, c.from, c.to), pt (0.6f, s1, c.shape, c.bend, c.from, c.to), pt (1, 1.5f) });
        ClipTimeMap map;
        ASSERT_TRUE (vlm::buildTempoMap (curve, map));
        EXPECT_LE (map.count, 160u);

        const auto reference = integratedTime (curve, 400000);
        EXPECT_NEAR (map.totalTime(), reference, reference * 5e-8) << int (c.shape) << " " << s1;
    }
}

// Shape 4 is the one given a bend, once with each sign. The window 0.3 to 0.8 cuts the steep start
// off shape 2, while 0.1 to 1 keeps the steep end of shape 6.
INSTANTIATE_TEST_SUITE_P (EveryShape, TempoShapes,
                          ::testing::Values (ShapeCase { 0, 0, 0, 1 }, ShapeCase { 1, 0, 0, 1 },
                                             ShapeCase { 2, 0, 0, 1 }, ShapeCase { 3, 0, 0, 1 },
                                             ShapeCase { 4, 0.8f, 0, 1 }, ShapeCase { 4, -0.6f, 0, 1 },
                                             ShapeCase { 5, 0, 0, 1 }, ShapeCase { 6, 0, 0, 1 },
                                             ShapeCase { 7, 0, 0, 1 }, ShapeCase { 2, 0, 0.3f, 0.8f },
                                             ShapeCase { 6, 0, 0.1f, 1.0f }, ShapeCase { 3, 0, 0.25f, 0.5f }));

namespace
{
struct RefinementCase
{
    const char* name;
    std::vector<DrawnPoint> points;
    size_t knots;
    double total;
    std::vector<double> firstKnots;
};
} // namespace

// Gentle curves whose refinement ends below the knot limit: pieces are split where the quadratic
// misses most, with the ends of infinite slope of the logarithmic shapes weighed three times.
TEST (BuildTempoMap, RefinementSplitsWhereTheQuadraticMissesMost)
{
    // In "log" the first knots double from 2^-13, crowding towards the steep start. In "reversed
    // log" the steep end lies at x 1, so the start has even steps of 1/16. The window from 0.25
    // removes the steep part, and 15 knots are enough instead of 35. In the fourth curve the held
    // piece from 0 to 0.25 stays whole, and the crowding begins right after it.
    const RefinementCase cases[] = {
        { "log",
          { pt (0, 1, 2), pt (1, 1.0005f) },
          35,
          59.980008950971225,
          { 0.0, 0.0001220703125, 0.000244140625, 0.00048828125, 0.0009765625, 0.001953125 } },
        { "reversed log",
          { pt (0, 1, 6), pt (1, 0.9995f) },
          35,
          60.01000297376207,
          { 0.0, 0.0625, 0.125, 0.1875, 0.25, 0.3125 } },
        { "windowed log",
          { pt (0, 1, 2, 0, 0.25f, 1), pt (1, 1.0005f) },
          15,
          59.983340373617125,
          { 0.0, 0.0625, 0.125, 0.1875, 0.25, 0.3125 } },
        { "hold, log, reversed log",
          { pt (0, 1, 7), pt (0.25f, 1.001f, 2), pt (0.5f, 1, 6), pt (1, 1.0004f) },
          68,
          59.991003587703474,
          { 0.0, 0.25, 0.250030517578125, 0.25006103515625, 0.2501220703125, 0.250244140625 } },
        { "exponential",
          { pt (0, 1, 1), pt (1, 1.3f) },
          120,
          54.891990049563944,
          { 0.0, 0.015625, 0.03125, 0.046875, 0.0625, 0.078125 } },
    };

    for (const auto& c : cases)
    {
        DrawnClip curve;

        for (const auto& p : c.points)
            curve.add (p);

        ClipTimeMap map;
        ASSERT_TRUE (vlm::buildTempoMap (curve, map)) << c.name;
        EXPECT_EQ (map.count, c.knots) << c.name;
        EXPECT_NEAR (map.totalTime(), c.total, c.total * 1e-13) << c.name;

        // These positions are sums of powers of two, which a double holds exactly, so they are
        // compared without tolerance. A change to the choice of splits shows up here first.
        for (size_t k = 0; k < c.firstKnots.size(); ++k)
            EXPECT_EQ (map.knots[k].x, c.firstKnots[k]) << c.name << " knot " << k;
    }
}

TEST (BuildTempoMap, FullDrawingWithTooManyPiecesIsRefused)
{
    DrawnClip curve;

    // 256 points make 255 segments, more than 160 knots can hold even before any refinement.
    // Alternating shares keep the curve from being refused as flat.
    for (int i = 0; i < 256; ++i)
        curve.add (pt (static_cast<float> (i) / 255.0f, i % 2 == 0 ? 1.0f : 2.0f));

    // The end must be exactly 1, so that the refusal comes from the number of pieces and not from
    // the span.
    curve.points[255].x = 1.0f;
    ClipTimeMap map;
    EXPECT_FALSE (vlm::buildTempoMap (curve, map));
    EXPECT_EQ (map.count, 0u);

    // Kept to a tempo curve's 64 points it builds.
    vlm::sanitizeTempo (curve);
    EXPECT_TRUE (vlm::buildTempoMap (curve, map));
    EXPECT_LE (map.count, 160u);
}

// Curves of a few points, where refinement has room to work: the total matches the integral.
TEST (BuildTempoMap, RandomShortCurvesMatchTheIntegratedTime)
{
    std::mt19937 rng (77);

    for (int curveIndex = 0; curveIndex < 40; ++curveIndex)
    {
        const auto curve = randomCurve (rng, 5);
        ClipTimeMap map;

        // Refusals are passed over here; the next test checks that just flat curves are refused.
        if (! vlm::buildTempoMap (curve, map))
            continue;

        const auto reference = integratedTime (curve, 100000);
        EXPECT_NEAR (map.totalTime(), reference, reference * 2e-7) << curveIndex;
    }
}

// positionAt (timeAt (x)) == x and timeAt (positionAt (t)) == t over many random tempo curves.
TEST (BuildTempoMap, RandomCurvesMapTimeAndBackExactly)
{
    std::mt19937 rng (20240611);
    std::uniform_real_distribution<double> unit (0.0, 1.0);

    for (int curveIndex = 0; curveIndex < 300; ++curveIndex)
    {
        const auto curve = randomCurve (rng);
        ClipTimeMap map;

        if (! vlm::buildTempoMap (curve, map))
        {
            bool flat = true;

            for (size_t i = 0; i < curve.size(); ++i)
                flat = flat && curve.points[i].value == 1.0f;

            EXPECT_TRUE (flat) << curveIndex;
            continue;
        }

        ASSERT_LE (map.count, 160u);
        const auto total = map.totalTime();
        ASSERT_TRUE (std::isfinite (total) && total > 0.0);

        // Time must never run backwards, or a time would have more than one position. Equal
        // neighbours are allowed.
        for (size_t k = 1; k < map.count; ++k)
            ASSERT_GE (map.knots[k].elapsed, map.knots[k - 1].elapsed);

        // This hint lives through the whole rising sweep while the other is new for each lookup.
        // Both must find the same position, so a hint may not affect the answer.
        ClipTimeMap::Hint sequential;

        for (int i = 0; i <= 400; ++i)
        {
            const auto x = i / 400.0;
            const auto t = map.timeAt (x);
            ClipTimeMap::Hint fresh;
            ASSERT_NEAR (map.positionAt (t, sequential), x, 1e-10) << curveIndex << " " << x;
            ASSERT_NEAR (map.positionAt (t, fresh), x, 1e-10) << curveIndex << " " << x;
        }

        for (int i = 0; i < 200; ++i)
        {
            // Random times fall between the positions of the sweep above, and the tolerance grows
            // with the total because totals differ widely between curves.
            const auto t = unit (rng) * total;
            ClipTimeMap::Hint fresh;
            ASSERT_NEAR (map.timeAt (map.positionAt (t, fresh)), t, total * 1e-12) << curveIndex << " " << t;
        }
    }
}

//==============================================================================
TEST (SanitizeTempo, FewerThanTwoPointsBecomeTheFlatCurve)
{
    auto one = curveOf ({ pt (0.4f, 3, 2, 0.5f, 0.2f, 0.6f) });
    // This point lies beyond the count of 1. Falling back to the flat curve must also clear such
    // leftovers, so the slot is read directly below.
    one.points[7] = pt (0.9f, 5, 3);
    vlm::sanitizeTempo (one);

    EXPECT_EQ (one, vlm::flatTempoCurve());
    EXPECT_EQ (one.points[7], (DrawnPoint { 0.0f, 0.0f, 0, 0.0f, 0.0f, 1.0f }));

    DrawnClip none;
    vlm::sanitizeTempo (none);
    EXPECT_EQ (none, vlm::flatTempoCurve());
}

TEST (SanitizeTempo, SortsStablyAndPinsTheEnds)
{
    // Sorted, the shares are 3, 4, 0.5, 2. The first point then takes x 0 and share 1, and the
    // last moves from 0.7 to 1 but keeps its share of 2.
    auto c = curveOf ({ pt (0.7f, 2), pt (0.2f, 3), pt (0.2f, 4), pt (0.5f, 0.5f) });
    vlm::sanitizeTempo (c);

    ASSERT_EQ (c.count, 4u);
    EXPECT_EQ (c.points[0], pt (0, 1)); // first point: x 0 and share 1 whatever it held (3)
    EXPECT_EQ (c.points[1], pt (0.2f, 4));
    EXPECT_EQ (c.points[2], pt (0.5f, 0.5f));
    EXPECT_EQ (c.points[3], pt (1, 2));

    auto ties = curveOf ({ pt (0, 1), pt (0.7f, 2), pt (0.2f, 3), pt (0.2f, 4), pt (1, 1) });
    vlm::sanitizeTempo (ties);
    EXPECT_EQ (ties.points[1].value, 3.0f);
    EXPECT_EQ (ties.points[2].value, 4.0f);
    EXPECT_EQ (ties.points[3].value, 2.0f);
}

TEST (SanitizeTempo, RepairsEveryField)
{
    // Once repaired, the x values already rise in this order (0, 0, 0.3, up to 1), so each
    // expected point has the index of its input.
    auto c = curveOf ({ pt (kNaNf, 2), pt (-1, kNaNf), pt (0.3f, 100, 9, kNaNf, 0.2f, 0.6f),
                        pt (0.4f, 0.001f, 1, -3, 0.2f, 0.6f), pt (0.5f, 1.000005f, 0, 0.5f, 0.2f, 0.6f),
                        pt (0.6f, 1.00002f, 7, 0.0f, 0.2f, 0.6f), pt (0.7f, 2, 3, 0.0f, 0.8f, 0.2f),
                        pt (2, 2, 3, 0.0f, 0.0f, 1.5f) });
    vlm::sanitizeTempo (c);

    ASSERT_EQ (c.count, 8u);
    EXPECT_EQ (c.points[0], pt (0, 1));
    EXPECT_EQ (c.points[1], pt (0, 1));     // share not finite: 1
    EXPECT_EQ (c.points[2], pt (0.3f, 60)); // above 60; shape 9 Linear; bend 0; window off
    // This is the one point that keeps its window: 0.2 to 0.6 is in order and within 1, and shape
    // 1 is neither Linear nor Hold.
    EXPECT_EQ (c.points[3], pt (0.4f, vlm::kMinTempoShare, 1, -0.95f, 0.2f, 0.6f));
    EXPECT_EQ (c.points[4], pt (0.5f, 1, 0, 0.5f));        // within 1e-5 of 1
    EXPECT_EQ (c.points[5], pt (0.6f, 1.00002f, 7, 0.0f)); // Hold keeps no window
    EXPECT_EQ (c.points[6], pt (0.7f, 2, 3));              // reversed window
    EXPECT_EQ (c.points[7], pt (1, 2, 3));                 // beyond 1; window beyond 1
}

TEST (SanitizeTempo, KeepsAtMost64Points)
{
    DrawnClip c;

    for (int i = 0; i < 100; ++i)
        c.add (pt (static_cast<float> (i) / 99.0f, 1.5f));

    vlm::sanitizeTempo (c);
    EXPECT_EQ (c.count, 64u);
    // Point 63 stood at 63 / 99 = 0.64. The cut comes before the end is pinned, so the last point
    // kept is the one moved to 1.
    EXPECT_EQ (c.points[63].x, 1.0f);
    EXPECT_EQ (c.points[64].x, 64.0f / 99.0f); // the tail is left as it was

    // Sanitizing a repaired curve must change nothing, so calling it more than once is harmless.
    auto again = c;
    vlm::sanitizeTempo (again);
    EXPECT_EQ (again, c);
}
