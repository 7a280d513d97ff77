#include "ClipFixtures.h"

#include "curve_editor/Strokes.h"

#include <limits>
#include <vector>

namespace vlm::edits
{
namespace
{
using Samples = std::vector<StrokeSample>;

constexpr std::uint8_t kLinear = 0;
constexpr std::uint8_t kBend = 4;
constexpr std::uint8_t kHold = 7;
constexpr auto kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr auto kInf = std::numeric_limits<double>::infinity();

struct Expected
{
    double x;
    float value;
    std::uint8_t shape;
};

void expectStroke (const Stroke& actual, double start, const std::vector<Expected>& expected)
{
    EXPECT_DOUBLE_EQ (actual.start, start);
    ASSERT_EQ (actual.points.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_NEAR (actual.points[i].x, expected[i].x, 1e-6) << "point " << i;
        EXPECT_FLOAT_EQ (actual.points[i].value, expected[i].value) << "point " << i;
        EXPECT_EQ (actual.points[i].shape, expected[i].shape) << "point " << i;
        EXPECT_EQ (actual.points[i].from, 0.0f);
        EXPECT_EQ (actual.points[i].to, 1.0f);
        if (actual.points[i].shape != kBend)
        {
            EXPECT_EQ (actual.points[i].bend, 0.0f);
        }
    }
}

/** The Bend curve the fitter models, so that samples can be made on a known bend. */
double bendCurve (double t, double b)
{
    const auto k = (1.0 - b) / (1.0 + b);
    return b == 0.0 ? t : t / ((1.0 - t) * k + t);
}

Samples onBend (int n, double from, double to, double bend)
{
    Samples s;
    for (int i = 0; i <= n; ++i)
    {
        const auto t = (double) i / n;
        s.push_back ({ t, from + (to - from) * bendCurve (t, bend) });
    }
    return s;
}

Samples line (int n, double x0, double x1, double v0, double v1)
{
    Samples s;
    for (int i = 0; i <= n; ++i)
    {
        const auto t = (double) i / n;
        s.push_back ({ x0 + (x1 - x0) * t, v0 + (v1 - v0) * t });
    }
    return s;
}

struct GridCase
{
    const char* name;
    Samples samples;
    double step;
    double start;
    std::vector<Expected> points;
};

TEST (StepStroke, Table)
{
    const std::vector<GridCase> cases {
        { "inside one cell: a step and its close one cell later; the first of two equally near",
          { { 0.265625, 40.4 }, { 0.296875, 40.6 } },
          0.25,
          0.25,
          { { 0.0, 40, kHold }, { 0.25, 40, kLinear } } },
        { "one value across cells merges into one step",
          line (30, 0.1, 0.7, 64.2, 64.2),
          0.25,
          0.0,
          { { 0.0, 64, kHold }, { 0.75, 64, kLinear } } },
        { "a staircase: the sample nearest each cell's middle",
          { { 0.05, 10 }, { 0.3, 20 }, { 0.55, 30 }, { 0.8, 40 } },
          0.25,
          0.0,
          { { 0.0, 10, kHold }, { 0.25, 20, kHold }, { 0.5, 30, kHold }, { 0.75, 40, kHold }, { 1.0, 40, kLinear } } },
        { "values round halves away from zero and clamp",
          { { 0.1, 10.5 }, { 0.6, 200 } },
          0.5,
          0.0,
          { { 0.0, 11, kHold }, { 0.5, 127, kHold }, { 1.0, 127, kLinear } } },
        { "the walk stops at the clip's end",
          { { 0.7, 5 }, { 0.99, 5 } },
          0.4,
          0.4,
          { { 0.0, 5, kHold }, { 0.6, 5, kLinear } } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        expectStroke (stepStroke (c.samples, c.step), c.start, c.points);
    }
}

TEST (LineStroke, Table)
{
    const std::vector<GridCase> cases {
        { "a straight diagonal keeps its two ends",
          line (100, 0.0, 1.0, 0.0, 120.0),
          0.125,
          0.0,
          { { 0.0, 0, kLinear }, { 1.0, 120, kLinear } } },
        { "a peak keeps its top",
          { { 0.0, 0 }, { 0.5, 100 }, { 1.0, 0 } },
          0.25,
          0.0,
          { { 0.0, 0, kLinear }, { 0.5, 100, kLinear }, { 1.0, 0, kLinear } } },
        { "a grid point before the first sample takes its value; points off the line stay",
          { { 0.1, 10 }, { 0.8, 90 } },
          0.25,
          0.0,
          { { 0.0, 10, kLinear }, { 0.25, 27, kLinear }, { 0.5, 56, kLinear }, { 0.75, 84, kLinear } } },
        { "the fragment starts at the first grid point",
          { { 0.3, 10 }, { 0.8, 90 } },
          0.5,
          0.5,
          { { 0.0, 42, kLinear }, { 0.5, 90, kLinear } } },
        { "a grid point on a jump takes the first sample at it",
          { { 0.0, 0 }, { 0.5, 20 }, { 0.5, 100 }, { 1.0, 100 } },
          0.5,
          0.0,
          { { 0.0, 0, kLinear }, { 0.5, 20, kLinear }, { 1.0, 100, kLinear } } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        expectStroke (lineStroke (c.samples, c.step), c.start, c.points);
    }
}

TEST (GridStrokes, Refusals)
{
    const Samples two { { 0.1, 10 }, { 0.9, 90 } };
    for (const auto step : { 0.0, -0.25, kNaN, kInf, -kInf })
    {
        SCOPED_TRACE (step);
        EXPECT_TRUE (stepStroke (two, step).points.empty());
        EXPECT_TRUE (lineStroke (two, step).points.empty());
    }
    EXPECT_TRUE (stepStroke ({}, 0.25).points.empty());
    EXPECT_TRUE (lineStroke ({ { 0.5, 10 } }, 0.25).points.empty());
    // Both ends nearest the same grid index.
    EXPECT_TRUE (lineStroke ({ { 0.26, 10 }, { 0.30, 90 } }, 0.25).points.empty());
    // A sample that is not a number never reaches a point.
    const auto gap = stepStroke ({ { 0.1, 10 }, { 0.3, kNaN }, { kNaN, 50 }, { 0.6, 20 } }, 0.5);
    expectStroke (gap, 0.0, { { 0.0, 10, kHold }, { 0.5, 20, kHold }, { 1.0, 20, kLinear } });
}

TEST (FitBend, FindsTheBendOfItsSamples)
{
    for (const auto bend : { -0.8, -0.5, -0.2, 0.3, 0.6, 0.9 })
    {
        SCOPED_TRACE (bend);
        const auto s = onBend (60, 10.0, 110.0, bend);
        const auto fit = detail::fitBend (s, 0, s.size() - 1);
        EXPECT_NEAR (fit.bend, bend, 0.005);
        EXPECT_LT (fit.error, 0.2);
    }
}

TEST (FitBend, ErrorAndWorstSample)
{
    // Nothing between the pair: bend 0, error 0, worst the first of the pair.
    const Samples pair { { 0.0, 0 }, { 1.0, 100 } };
    const auto none = detail::fitBend (pair, 0, 1);
    EXPECT_EQ (none.bend, 0.0);
    EXPECT_EQ (none.error, 0.0);
    EXPECT_EQ (none.worst, 0u);

    // Ends less than 0.5 apart: a straight line even though the samples bulge.
    const Samples bulge { { 0.0, 50 }, { 0.25, 55 }, { 0.5, 60 }, { 0.75, 55 }, { 1.0, 50.3 } };
    const auto flat = detail::fitBend (bulge, 0, 4);
    EXPECT_EQ (flat.bend, 0.0);
    EXPECT_NEAR (flat.error, 60 - 50.15, 1e-9);
    EXPECT_EQ (flat.worst, 2u);

    // Two samples share the largest deviation: the first is named.
    const Samples twin { { 0.0, 0 }, { 0.25, 20 }, { 0.5, 60 }, { 0.75, 60 }, { 1.0, 0 } };
    const auto tie = detail::fitBend (twin, 0, 4);
    EXPECT_EQ (tie.bend, 0.0);
    EXPECT_EQ (tie.worst, 2u);
    EXPECT_EQ (tie.error, 60.0);

    // Out of range indexes fit nothing.
    EXPECT_EQ (detail::fitBend (bulge, 2, 9).error, 0.0);
}

TEST (SmoothStroke, Table)
{
    // A straight line is one Linear segment and its close.
    expectStroke (smoothStroke (line (40, 0.2, 0.6, 10, 90), 10, 2.0), 0.2,
                  { { 0.0, 10, kLinear }, { 0.4, 90, kLinear } });

    // Samples on a bend give one Bend segment with that bend.
    const auto curved = smoothStroke (onBend (80, 0.0, 100.0, 0.5), 10, 2.0);
    ASSERT_EQ (curved.points.size(), 2u);
    EXPECT_EQ (curved.points[0].shape, kBend);
    EXPECT_NEAR (curved.points[0].bend, 0.5, 0.005);

    // A bend below 0.02 is written as a line.
    const auto slight = smoothStroke (onBend (80, 0.0, 100.0, 0.01), 10, 2.0);
    expectStroke (slight, 0.0, { { 0.0, 0, kLinear }, { 1.0, 100, kLinear } });

    // A bulge whose ends differ by less than 0.5 splits at its top when it leaves the tolerance...
    const Samples bulge { { 0.0, 50 }, { 0.25, 55 }, { 0.5, 60 }, { 0.75, 55.15 }, { 1.0, 50.3 } };
    expectStroke (smoothStroke (bulge, 10, 2.0), 0.0,
                  { { 0.0, 50, kLinear }, { 0.5, 60, kLinear }, { 1.0, 50.3f, kLinear } });
    // ...and stays one straight line inside it.
    expectStroke (smoothStroke (bulge, 10, 20.0), 0.0, { { 0.0, 50, kLinear }, { 1.0, 50.3f, kLinear } });

    // Values are clamped, not rounded.
    expectStroke (smoothStroke ({ { 0.0, -5 }, { 1.0, 140.5 } }, 2, 2.0), 0.0,
                  { { 0.0, 0, kLinear }, { 1.0, 127, kLinear } });
}

TEST (SmoothStroke, BudgetDoublesTheTolerance)
{
    // A zigzag of 20 lane units: the tolerance grows from 1 to 32 before one segment does.
    Samples zigzag;
    for (int i = 0; i <= 20; ++i)
        zigzag.push_back ({ i / 20.0, i % 2 == 0 ? 40.0 : 60.0 });
    const auto two = smoothStroke (zigzag, 2, 1.0);
    ASSERT_EQ (two.points.size(), 2u);
    EXPECT_EQ (smoothStroke (zigzag, 30, 1.0).points.size(), 21u);
    // Forty doublings of a tiny tolerance cannot meet a budget of 3.
    EXPECT_TRUE (smoothStroke (zigzag, 3, 1e-30).points.empty());
    EXPECT_TRUE (thinStroke (zigzag, 3, 1e-30).points.empty());
}

TEST (ThinStroke, Table)
{
    const auto straight = thinStroke (line (50, 0.1, 0.9, 0, 100), 256, 1.0);
    expectStroke (straight, 0.1, { { 0.0, 0, kLinear }, { 0.8, 100, kLinear } });

    const Samples vee { { 0.0, 100 }, { 0.25, 50 }, { 0.5, 0.4 }, { 0.75, 50.5 }, { 1.0, 100 } };
    expectStroke (thinStroke (vee, 256, 1.0), 0.0,
                  { { 0.0, 100, kLinear }, { 0.5, 0.4f, kLinear }, { 1.0, 100, kLinear } });
    // A tolerance of 0.25 keeps the sample 0.3 off the line as well, not the one 0.2 off.
    expectStroke (thinStroke (vee, 256, 0.25), 0.0,
                  { { 0.0, 100, kLinear }, { 0.5, 0.4f, kLinear }, { 0.75, 50.5f, kLinear }, { 1.0, 100, kLinear } });
    // A budget of 2 doubles the tolerance until only the ends remain.
    EXPECT_EQ (thinStroke (vee, 2, 1.0).points.size(), 2u);
}

TEST (Thin, KeepsIndexesInOrder)
{
    const Samples vee { { 0.0, 100 }, { 0.25, 50 }, { 0.5, 0 }, { 0.75, 50 }, { 1.0, 100 } };
    EXPECT_EQ (detail::thin (vee, 1.0), (std::vector<std::size_t> { 0, 2, 4 }));
    // A pair with no width measures from its first sample's value; the first of equals is kept.
    const Samples upright { { 0.5, 0 }, { 0.5, 10 }, { 0.5, 10 }, { 0.5, 3 } };
    EXPECT_EQ (detail::thin (upright, 5.0), (std::vector<std::size_t> { 0, 1, 3 }));
    EXPECT_EQ (detail::thin ({ { 0.5, 1 } }, 1.0), (std::vector<std::size_t> { 0 }));
    EXPECT_TRUE (detail::thin ({}, 1.0).empty());
}

TEST (FreeStrokes, Refusals)
{
    const auto s = line (10, 0.0, 1.0, 0, 100);
    for (const std::size_t budget : { 0u, 1u })
    {
        EXPECT_TRUE (smoothStroke (s, budget, 2.0).points.empty());
        EXPECT_TRUE (thinStroke (s, budget, 1.0).points.empty());
    }
    EXPECT_TRUE (smoothStroke ({ { 0.5, 10 } }, 10, 2.0).points.empty());
    EXPECT_TRUE (thinStroke ({ { 0.5, 10 }, { kNaN, 3 } }, 10, 1.0).points.empty());
    EXPECT_TRUE (thinStroke ({}, 10, 1.0).points.empty());
}

} // namespace
} // namespace vlm::edits
