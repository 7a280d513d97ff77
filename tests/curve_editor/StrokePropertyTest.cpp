/*
 * Runs seeded random strokes through the four fitters and checks rules that must hold whatever the
 * stroke, so no expected points are written down. randomStroke supplies the samples,
 * expectWellFormed checks the form of a smooth or thinned fit, and fittedAt evaluates a fit again
 * so that it can be measured against its samples. Each test has its own generator, so its strokes
 * do not depend on another test having run.
 */
#include "ClipFixtures.h"

#include "curve_editor/Strokes.h"

#include <algorithm>
#include <random>
#include <vector>

// Random pencil strokes, as the editor builds them from pixel columns: the smooth and thinned
// fits stay within their tolerance of every sample when the budget leaves room, and within the
// budget when it does not.
namespace vlm::edits
{
namespace
{
using Samples = std::vector<StrokeSample>;

// Positions are the middles of n equal columns and ascend within 0 to 1: for n = 4, left 0 and
// right 1 they are 0.125, 0.375, 0.625 and 0.875. Skipped columns can leave fewer than two
// samples, or none, so callers test the size first.
Samples randomStroke (std::mt19937& random)
{
    std::uniform_int_distribution<int> columns (2, 2000);
    std::uniform_real_distribution<double> unit (0.0, 1.0);
    std::normal_distribution<double> walk (0.0, 3.0);
    const auto n = columns (random);
    const auto left = unit (random) * 0.5;
    const auto right = left + (1.0 - left) * unit (random);
    auto value = unit (random) * 127.0;
    Samples s;
    for (int i = 0; i < n; ++i)
    {
        // The walk moves on before a column is skipped, so a gap can be followed by a larger jump
        // in value.
        value = std::clamp (value + walk (random), 0.0, 127.0);
        if (unit (random) < 0.05)
            continue; // a column the pen skipped
        s.push_back ({ left + (right - left) * (i + 0.5) / n, value });
    }
    return s;
}

/** The fitted stroke's value at a clip position, by the shapes the fitters write; `slack` gets what
    a bend too small to keep (below 0.02, written as a line) may move the curve. */
double fittedAt (const Stroke& f, double x, double* slack = nullptr)
{
    const auto& p = f.points;
    const auto rel = x - f.start;
    if (rel <= p.front().x)
        return p.front().value;
    for (std::size_t i = 0; i + 1 < p.size(); ++i)
    {
        if (rel > p[i + 1].x)
            continue;
        const auto dx = (double) p[i + 1].x - p[i].x;
        const auto t = dx > 0.0 ? (rel - p[i].x) / dx : 1.0;
        auto c = t;
        // A bend of 0.02 lifts the middle of a segment from 0.5 to 0.51, so dropping a smaller one
        // costs about a hundredth of the height: 1.01 is allowed for a segment from 20 to 120.
        if (slack != nullptr)
            *slack = p[i].shape == 4 ? 0.0 : 0.0101 * std::abs ((double) p[i + 1].value - p[i].value);
        if (p[i].shape == 4)
        {
            // A bend of 0.5 gives k = 1/3, which puts the curve at 0.75 halfway along; a bend of 0
            // gives k = 1, the straight line.
            const auto k = (1.0 - p[i].bend) / (1.0 + p[i].bend);
            c = t / ((1.0 - t) * k + t);
        }
        return p[i].value + ((double) p[i + 1].value - p[i].value) * c;
    }
    return p.back().value;
}

void expectWellFormed (const Stroke& f, const Samples& s, std::size_t budget)
{
    ASSERT_GE (f.points.size(), 2u);
    EXPECT_LE (f.points.size(), budget);
    EXPECT_DOUBLE_EQ (f.start, s.front().x);
    EXPECT_EQ (f.points.front().x, 0.0f);
    EXPECT_NEAR (f.points.back().x, s.back().x - s.front().x, 1e-6);
    for (std::size_t i = 0; i < f.points.size(); ++i)
    {
        const auto& p = f.points[i];
        EXPECT_GE (p.value, 0.0f);
        EXPECT_LE (p.value, 127.0f);
        if (i > 0)
        {
            EXPECT_GE (p.x, f.points[i - 1].x);
        }
        EXPECT_TRUE (p.shape == 0 || p.shape == 4);
        if (p.shape == 4)
            EXPECT_GE (std::abs (p.bend), 0.02f);
        else
            EXPECT_EQ (p.bend, 0.0f);
    }
    EXPECT_EQ (f.points.back().shape, 0);
}

TEST (StrokeProperty, RoomyBudgetsStayWithinTheTolerance)
{
    std::mt19937 random (3401);
    for (int round = 0; round < 150; ++round)
    {
        const auto s = randomStroke (random);
        if (s.size() < 2)
            continue;
        SCOPED_TRACE (round);
        // One point more than there are samples, so the budget gives the fitters no reason to
        // double their tolerance.
        const auto budget = s.size() + 1;
        const auto smooth = smoothStroke (s, budget, 2.0);
        const auto thinned = thinStroke (s, budget, 1.0);
        expectWellFormed (smooth, s, budget);
        expectWellFormed (thinned, s, budget);
        // Points keep float positions; a steep stroke moves a little within one float step.
        auto worstSmooth = 0.0;
        auto worstThin = 0.0;
        for (const auto& sample : s)
        {
            auto slack = 0.0;
            const auto off = std::abs (fittedAt (smooth, sample.x, &slack) - sample.value);
            worstSmooth = std::max (worstSmooth, off - slack);
            worstThin = std::max (worstThin, std::abs (fittedAt (thinned, sample.x) - sample.value));
        }
        EXPECT_LE (worstSmooth, 2.0 + 0.05);
        EXPECT_LE (worstThin, 1.0 + 0.05);
    }
}

TEST (StrokeProperty, TightBudgetsHold)
{
    std::mt19937 random (77);
    std::uniform_int_distribution<std::size_t> budgets (2, 40);
    for (int round = 0; round < 150; ++round)
    {
        const auto s = randomStroke (random);
        if (s.size() < 2)
            continue;
        SCOPED_TRACE (round);
        const auto budget = budgets (random);
        // Values lie within 0 to 127, so a tolerance of 2 covers the largest deviation after six
        // doublings (128), and one of 1 after seven. Even a budget of 2 can therefore be met, but
        // the distance to the samples is no longer bounded by the first tolerance.
        expectWellFormed (smoothStroke (s, budget, 2.0), s, budget);
        expectWellFormed (thinStroke (s, budget, 1.0), s, budget);
    }
}

TEST (StrokeProperty, GridFitsLandOnTheGrid)
{
    std::mt19937 random (12);
    // Each step divides the clip evenly, so a stroke closed at the clip's end still ends on the
    // grid. A step of 0.4 would not: 1.0 lies 2.5 cells in.
    const std::vector<double> steps { 1.0 / 4, 1.0 / 16, 1.0 / 48, 1.0 / 64, 1.0 / 128 };
    for (int round = 0; round < 150; ++round)
    {
        const auto s = randomStroke (random);
        const auto step = steps[(std::size_t) round % steps.size()];
        SCOPED_TRACE (round);
        if (s.empty())
            continue;
        const auto stepped = stepStroke (s, step);
        ASSERT_GE (stepped.points.size(), 2u);
        for (std::size_t i = 0; i < stepped.points.size(); ++i)
        {
            const auto& p = stepped.points[i];
            const auto cells = (stepped.start + p.x) / step;
            EXPECT_NEAR (cells, std::round (cells), 1e-4);
            EXPECT_EQ (p.value, std::round (p.value));
            // The last point closes the stroke by repeating the value of the step before it, so it
            // is left out here.
            if (i > 0 && i + 1 < stepped.points.size())
            {
                EXPECT_NE (p.value, stepped.points[i - 1].value) << "equal neighbours merge";
            }
        }
        const auto lines = lineStroke (s, step);
        // Ends that round to the same grid index leave no line to draw: at a step of 1/4, 0.30 and
        // 0.35 lie 1.2 and 1.4 cells in, and both round to 1.
        if (s.size() < 2 || std::round (s.front().x / step) >= std::round (s.back().x / step))
        {
            EXPECT_TRUE (lines.points.empty());
            continue;
        }
        ASSERT_GE (lines.points.size(), 2u);
        for (const auto& p : lines.points)
        {
            const auto cells = (lines.start + p.x) / step;
            EXPECT_NEAR (cells, std::round (cells), 1e-4);
        }
    }
}

} // namespace
} // namespace vlm::edits
