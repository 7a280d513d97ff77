/*
 * Checks the curve functions that map a position in 0..1 to a level in 0..1: the plain shapes,
 * their inverses, and the same shapes cut to a window and stretched back over the full range.
 * Fixed values come first, as parameter tables whose rows pair an input with its expected result.
 * Sweeps then test what a table cannot: round trips through the inverse, and curves that never
 * fall. The last test goes through a clip and a player, so the prepared node has to agree with the
 * free functions it stands in for.
 */
#include "engine/UnitCurve.h"
#include "engine/ClipPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

using fwk::dsp::UnitCurve;
using fwk::dsp::unitCurve;
using fwk::dsp::unitCurveInverse;
using fwk::dsp::windowedCurve;

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A bare cast with no range check, unlike unitCurveFrom, so callers keep i within 0..7.
UnitCurve shapeOf (int i)
{
    return static_cast<UnitCurve> (i);
}

// One table row: a shape, its bend, and the levels expected at positions 0.25, 0.5 and 0.9.
struct ShapeValues
{
    int shape;
    double bend;
    double at25, at50, at90;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ShapeValues; without it a failing row would be shown as raw bytes.
void PrintTo (const ShapeValues& v, std::ostream* os)
{
    *os << "shape=" << v.shape << ",bend=" << v.bend;
}

class UnitCurveValues : public ::testing::TestWithParam<ShapeValues>
{
};
} // namespace

TEST (UnitCurve, NamesFollowTheShapeMenuOrder)
{
    // Indexed by the numeric value of the shape. The loop below runs to kUnitCurveCount without a
    // bounds check here, so a new shape needs its name added at the matching place.
    const char* expected[] = { "Linear", "Exponential",           "Logarithmic",           "S-Curve",
                               "Bend",   "Exponential, reversed", "Logarithmic, reversed", "Hold" };

    for (int i = 0; i < fwk::dsp::kUnitCurveCount; ++i)
        EXPECT_EQ (std::string (fwk::dsp::unitCurveName (shapeOf (i))), expected[i]) << i;
}

TEST (UnitCurve, StoredBytesOfEightAndAboveReadAsLinear)
{
    EXPECT_EQ (fwk::dsp::unitCurveFrom (7), UnitCurve::hold);
    EXPECT_EQ (fwk::dsp::unitCurveFrom (3), UnitCurve::sCurve);
    EXPECT_EQ (fwk::dsp::unitCurveFrom (8), UnitCurve::linear);
    EXPECT_EQ (fwk::dsp::unitCurveFrom (255), UnitCurve::linear);
    // Negative numbers take the same fallback as those past the last shape.
    EXPECT_EQ (fwk::dsp::unitCurveFrom (-1), UnitCurve::linear);
}

TEST_P (UnitCurveValues, MatchTheFormulas)
{
    const auto& p = GetParam();
    const auto s = shapeOf (p.shape);

    // Both ends are fixed for all shapes, Hold included, so a segment starts and finishes on its
    // points whatever its shape.
    EXPECT_DOUBLE_EQ (unitCurve (s, 0.0, p.bend), 0.0);
    EXPECT_DOUBLE_EQ (unitCurve (s, 1.0, p.bend), 1.0);
    EXPECT_NEAR (unitCurve (s, 0.25, p.bend), p.at25, 1e-15);
    EXPECT_NEAR (unitCurve (s, 0.5, p.bend), p.at50, 1e-15);
    EXPECT_NEAR (unitCurve (s, 0.9, p.bend), p.at90, 1e-15);

    // Arguments are clamped first; not a number counts as 0.
    EXPECT_DOUBLE_EQ (unitCurve (s, 1.5, p.bend), 1.0);
    EXPECT_DOUBLE_EQ (unitCurve (s, -0.5, p.bend), 0.0);
    EXPECT_DOUBLE_EQ (unitCurve (s, kNaN, p.bend), 0.0);
}

INSTANTIATE_TEST_SUITE_P (
    EveryShape, UnitCurveValues,
    ::testing::Values (ShapeValues { 0, 0.0, 0.25, 0.5, 0.9 }, ShapeValues { 1, 0.0, 0.0625, 0.25, 0.81 },
                       ShapeValues { 2, 0.0, 0.5, 0.7071067811865476, 0.9486832980505138 },
                       ShapeValues { 3, 0.0, 0.14644660940672627, 0.5, 0.9755282581475768 },
                       ShapeValues { 4, 0.5, 0.5, 0.75, 0.9642857142857143 }, ShapeValues { 4, -0.5, 0.1, 0.25, 0.75 },
                       ShapeValues { 5, 0.0, 0.4375, 0.75, 0.99 },
                       ShapeValues { 6, 0.0, 0.1339745962155614, 0.2928932188134524, 0.6837722339831621 },
                       ShapeValues { 7, 0.0, 0.0, 0.0, 0.0 }));

TEST (UnitCurve, BendAmountIsLimitedAndZeroIsLinear)
{
    // The step is 1/32, which binary floating point holds exactly, so x gathers no rounding error
    // and the loop does reach 1.0.
    for (double x = 0.0; x <= 1.0; x += 0.03125)
    {
        EXPECT_DOUBLE_EQ (unitCurve (UnitCurve::bend, x, 0.0), x);
        EXPECT_DOUBLE_EQ (unitCurve (UnitCurve::bend, x, kNaN), x);
        // An infinite bend is treated like NaN and gives a straight line, whereas a finite one out
        // of range, such as -7, is held to the nearest limit.
        EXPECT_DOUBLE_EQ (unitCurve (UnitCurve::bend, x, kInf), x);
        EXPECT_DOUBLE_EQ (unitCurve (UnitCurve::bend, x, 0.99), unitCurve (UnitCurve::bend, x, 0.95));
        EXPECT_DOUBLE_EQ (unitCurve (UnitCurve::bend, x, -7.0), unitCurve (UnitCurve::bend, x, -0.95));

        // The inverse with bend b is the forward shape with bend -b.
        for (double b : { -0.95, -0.4, 0.2, 0.95 })
            EXPECT_DOUBLE_EQ (unitCurveInverse (UnitCurve::bend, x, b), unitCurve (UnitCurve::bend, x, -b));
    }

    // Guards against a limit set too low: at x = 0.5 the level is (1 + b) / 2, so 0.95 gives 0.975
    // against 0.95 for a bend of 0.9.
    EXPECT_GT (unitCurve (UnitCurve::bend, 0.5, 0.99), unitCurve (UnitCurve::bend, 0.5, 0.9));
}

TEST (UnitCurve, HoldStaysAtTheStartUntilTheEnd)
{
    EXPECT_EQ (unitCurve (UnitCurve::hold, 0.999999), 0.0);
    EXPECT_EQ (unitCurve (UnitCurve::hold, 1.0), 1.0);
    EXPECT_EQ (unitCurveInverse (UnitCurve::hold, 0.0), 0.0);
    // Hold leaves 0 only at its very end, so the first position that reaches even a tiny level is
    // 1.
    EXPECT_EQ (unitCurveInverse (UnitCurve::hold, 1e-9), 1.0);
    EXPECT_EQ (unitCurveInverse (UnitCurve::hold, 1.0), 1.0);
}

// Every 14-bit value and every 7-bit value: the inverse lands where the shape reaches the value.
TEST (UnitCurve, InversesAreExactOverAllValues)
{
    const double bends[] = { 0.0, -0.95, -0.45, 0.3, 0.95 };

    // Stops before Hold, which takes only the levels 0 and 1 and so cannot land on the values
    // between.
    for (int shape = 0; shape < 7; ++shape)
    {
        for (double bend : bends)
        {
            // Only shape 4 is run with a bend; the others get one pass, at 0.
            if (shape != 4 && bend != 0.0)
                continue;

            const auto s = shapeOf (shape);

            for (int v = 0; v <= 16383; ++v)
            {
                const auto y = v / 16383.0;
                const auto x = unitCurveInverse (s, y, bend);
                ASSERT_GE (x, 0.0);
                ASSERT_LE (x, 1.0);
                ASSERT_NEAR (unitCurve (s, x, bend), y, 1e-12) << "shape " << shape << " bend " << bend << " v " << v;
                // Looser than the check above because, where a curve is nearly flat, a tiny
                // rounding error in the level shifts the position found by much more.
                ASSERT_NEAR (unitCurveInverse (s, unitCurve (s, y, bend), bend), y, 1e-9)
                    << "shape " << shape << " bend " << bend << " v " << v;
            }

            for (int v = 0; v <= 127; ++v)
            {
                const auto y = v / 127.0;
                ASSERT_NEAR (unitCurve (s, unitCurveInverse (s, y, bend), bend), y, 1e-14) << shape << " " << v;
            }
        }
    }
}

TEST (UnitCurve, InversesClampTheirArgument)
{
    for (int shape = 0; shape < fwk::dsp::kUnitCurveCount; ++shape)
    {
        EXPECT_EQ (unitCurveInverse (shapeOf (shape), -0.2, 0.3), 0.0) << shape;
        EXPECT_EQ (unitCurveInverse (shapeOf (shape), kNaN, 0.3), 0.0) << shape;
        EXPECT_EQ (unitCurveInverse (shapeOf (shape), 1.7, 0.3), 1.0) << shape;
    }
}

//==============================================================================
TEST (WindowedCurve, LinearIgnoresAnyWindow)
{
    // Compared exactly: x must come back untouched, without the rounding that stretching over
    // 0.5..0.7 could bring.
    EXPECT_EQ (windowedCurve (UnitCurve::linear, 0.3, 0.0, 0.5, 0.7), 0.3);
    EXPECT_EQ (windowedCurve (UnitCurve::linear, 1.5, 0.0, 0.5, 0.7), 1.0);
    EXPECT_EQ (windowedCurve (UnitCurve::linear, kNaN, 0.0, 0.5, 0.7), 0.0);
    // A shape number past the last one, cast directly, also behaves as linear here.
    EXPECT_EQ (windowedCurve (static_cast<UnitCurve> (9), 0.3, 0.0, 0.5, 0.7), 0.3);
}

TEST (WindowedCurve, ArgumentIsClamped)
{
    EXPECT_DOUBLE_EQ (windowedCurve (UnitCurve::exponential, 1.5, 0.0, 0.0, 1.0), 1.0);
    EXPECT_DOUBLE_EQ (windowedCurve (UnitCurve::exponential, kNaN, 0.0, 0.2, 0.6), 0.0);
    EXPECT_DOUBLE_EQ (windowedCurve (UnitCurve::sCurve, -3.0, 0.0, 0.2, 0.6), 0.0);
}

namespace
{
// One row for windowedCurve: x is the position within the window, and from and to are the window's
// ends on the plain shape.
struct WindowCase
{
    int shape;
    double x, bend, from, to, expected;
};

void PrintTo (const WindowCase& c, std::ostream* os)
{
    *os << "shape=" << c.shape << ",x=" << c.x << ",window=" << c.from << ".." << c.to;
}

class WindowedValues : public ::testing::TestWithParam<WindowCase>
{
};
} // namespace

// The expected level is (f(u) - f(from)) / (f(to) - f(from)) with u = from + x(to - from). For the
// first row, u = 0.75 and the squares give (0.5625 - 0.25) / (1 - 0.25) = 0.41667.
TEST_P (WindowedValues, MatchTheStretchedShape)
{
    const auto& c = GetParam();
    EXPECT_NEAR (windowedCurve (shapeOf (c.shape), c.x, c.bend, c.from, c.to), c.expected, 1e-14);
}

INSTANTIATE_TEST_SUITE_P (
    Windows, WindowedValues,
    ::testing::Values (WindowCase { 1, 0.5, 0.0, 0.5, 1.0, 0.4166666666666667 },
                       WindowCase { 3, 0.3, 0.0, 0.2, 0.6, 0.2443487426544272 },
                       WindowCase { 4, 0.4, 0.8, 0.25, 1.0, 0.666666666666667 },
                       WindowCase { 6, 0.7, 0.0, 0.0, 0.5, 0.661586587614247 },
                       // Windows that cannot apply: the plain shape.
                       WindowCase { 2, 0.5, 0.0, 0.0, 1.0, 0.7071067811865476 },
                       WindowCase { 2, 0.5, 0.0, 0.5, 0.5, 0.7071067811865476 },
                       WindowCase { 2, 0.5, 0.0, 0.7, 0.2, 0.7071067811865476 },
                       WindowCase { 2, 0.5, 0.0, -0.1, 0.5, 0.7071067811865476 },
                       WindowCase { 2, 0.5, 0.0, 0.2, 1.1, 0.7071067811865476 },
                       WindowCase { 2, 0.5, 0.0, kNaN, 0.5, 0.7071067811865476 },
                       // Hold over a window where it does not rise gives x; up to 1 it still holds.
                       WindowCase { 7, 0.4, 0.0, 0.2, 0.8, 0.4 }, WindowCase { 7, 0.4, 0.0, 0.2, 1.0, 0.0 },
                       WindowCase { 7, 1.0, 0.0, 0.2, 1.0, 1.0 }));

TEST (WindowedCurve, SpansZeroToOneOverEveryWindow)
{
    // Shape 0 ignores windows and Hold has its own rows above. The largest from, 0.5, is below the
    // smallest to, 0.6, so each pair is a usable window.
    for (int shape = 1; shape < 7; ++shape)
        for (double from : { 0.0, 0.1, 0.5 })
            for (double to : { 0.6, 0.9, 1.0 })
            {
                EXPECT_NEAR (windowedCurve (shapeOf (shape), 0.0, 0.5, from, to), 0.0, 1e-15);
                EXPECT_NEAR (windowedCurve (shapeOf (shape), 1.0, 0.5, from, to), 1.0, 1e-15);

                double previous = 0.0;

                for (int i = 1; i <= 64; ++i)
                {
                    const auto v = windowedCurve (shapeOf (shape), i / 64.0, 0.5, from, to);
                    // Equal neighbours pass: the curve may pause but not fall.
                    EXPECT_GE (v, previous) << shape << " " << from << " " << to;
                    previous = v;
                }
            }
}

// A prepared node's inverse undoes its windowed curve for every whole value of a 0..127 segment.
TEST (WindowedCurve, NodeInverseIsExactOverAllValues)
{
    // Bend and window ends are floats because a node keeps them in single precision; the
    // comparison with windowedCurve below then uses the very same numbers.
    struct Window
    {
        int shape;
        float bend, from, to;
    };

    const Window windows[] = { { 1, 0.0f, 0.5f, 1.0f }, { 2, 0.0f, 0.0f, 0.25f }, { 3, 0.0f, 0.25f, 0.75f },
                               { 4, 0.7f, 0.1f, 0.9f }, { 5, 0.0f, 0.2f, 0.6f },  { 6, 0.0f, 0.3f, 0.9f } };

    for (const auto& w : windows)
    {
        fwk::dsp::AutomationClip clip;
        clip.length = 1.0;
        clip.add ({ 0.0, 0.0, static_cast<std::uint8_t> (w.shape), w.bend, w.from, w.to });
        // The closing point ends the segment that nodes[0] describes, so its own shape and window
        // play no part in the checks.
        clip.add ({ 1.0, 127.0, 0, 0.0f, 0.0, 1.0 });

        fwk::dsp::ClipPlayer player;
        player.samplesPerUnit = 1000.0;
        player.begin (clip, 0);
        const auto& node = player.nodes[0];
        // Without this the loop could pass on a node that had dropped its window and was using the
        // plain shape.
        ASSERT_TRUE (node.windowed) << w.shape;

        for (int v = 0; v <= 127; ++v)
        {
            const auto y = v / 127.0;
            const auto t = node.inverse (y);
            EXPECT_NEAR (node.curve (t), y, 1e-13) << w.shape << " " << v;
            EXPECT_NEAR (node.curve (t), windowedCurve (shapeOf (w.shape), t, w.bend, w.from, w.to), 1e-15);
        }
    }
}
