/*
 * Checks the point lists generated for the ready-made shapes and for the linked shapes that join
 * an existing curve. Both make overloads return a fragment whose x runs from 0 to the requested
 * length. The shape stored in a point describes the segment that leaves it, so the last point is
 * expected to be linear. Two points at the same x form a jump. expectFragment does the comparison
 * for most tests, while the others check point counts, order and input out of range.
 */
#include "ClipFixtures.h"

#include "curve_editor/Shapes.h"

namespace vlm::shapes
{
namespace
{
using edits::test::hold;
using edits::test::lin;
using edits::test::sCurve;

// x is a double so that the tables can spell out how a position is derived, as in 0.5 / 3 * 0.3;
// it is narrowed to float when compared.
struct Expected
{
    double x;
    float value;
    std::uint8_t shape;
};

// Positions must match exactly once narrowed to float, while values may differ by a few rounding
// steps. Bend, from and to are checked here against one fixed set, so the tables don't have to
// list them.
void expectFragment (const edits::Fragment& actual, const std::vector<Expected>& expected)
{
    // A fatal check leaves this helper, not the calling test, and keeps the loop from indexing
    // past the shorter list.
    ASSERT_EQ (actual.size(), expected.size());

    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ (actual[i].x, (float) expected[i].x) << "point " << i;
        EXPECT_FLOAT_EQ (actual[i].value, expected[i].value) << "point " << i;
        EXPECT_EQ (actual[i].shape, expected[i].shape) << "point " << i;
        EXPECT_EQ (actual[i].bend, 0.0f);
        EXPECT_EQ (actual[i].from, 0.0f);
        EXPECT_EQ (actual[i].to, 1.0f);
    }
}

TEST (Shapes, NamesAndMenuOrder)
{
    // The list must hold the shapes in the order of their numeric values 0 to 8, so that a
    // position in it and the shape's number are interchangeable.
    ASSERT_EQ (kAll.size(), 9u);
    for (std::size_t i = 0; i < kAll.size(); ++i)
        EXPECT_EQ ((int) kAll[i], (int) i);

    EXPECT_STREQ (nameOf (Shape::line), "Line");
    EXPECT_STREQ (nameOf (Shape::sCurve), "S-Curve");
    EXPECT_STREQ (nameOf (Shape::steps), "Steps");
    // A number outside the enum gives an empty text, not a null pointer, which EXPECT_STREQ would
    // tell apart.
    EXPECT_STREQ (nameOf ((Shape) 9), "");
    EXPECT_STREQ (nameOf (Linked::rampDownTo), "Ramp Down to the Curve");
    EXPECT_STREQ (nameOf (Linked::adsr), "ADSR from and to the Curve");
    EXPECT_STREQ (nameOf ((Linked) -1), "");
}

TEST (Shapes, OneSegmentShapesIgnoreCycles)
{
    // The kind belongs to the first point, because that is where the single segment starts. Both
    // cycle counts must give the same two points.
    const std::pair<Shape, std::uint8_t> kinds[] = {
        { Shape::line, lin }, { Shape::exponential, 1 }, { Shape::logarithmic, 2 }, { Shape::sCurve, sCurve }
    };

    for (const auto& [shape, kind] : kinds)
        for (const auto cycles : { 1, 5 })
            expectFragment (make (shape, 0.3, 10, 90, cycles), { { 0, 10, kind }, { 0.3, 90, lin } });
}

TEST (Shapes, SineRisesAndFallsBackInEveryCycle)
{
    // A cycle is two S-curve segments, up to the second value and back, so the fragment ends on
    // the value it began with. Two cycles over a length of 1 peak at 0.25 and 0.75. The triangle
    // places its points in the same way but joins them with straight lines.
    expectFragment (make (Shape::sine, 0.5, 0, 127, 1), { { 0, 0, sCurve }, { 0.25, 127, sCurve }, { 0.5, 0, lin } });
    expectFragment (
        make (Shape::sine, 1.0, 20, 60, 2),
        { { 0, 20, sCurve }, { 0.25, 60, sCurve }, { 0.5, 20, sCurve }, { 0.75, 60, sCurve }, { 1, 20, lin } });
    expectFragment (make (Shape::triangle, 0.3, 100, 40, 3), { { 0, 100, lin },
                                                               { 0.5 / 3 * 0.3, 40, lin },
                                                               { 1.0 / 3 * 0.3, 100, lin },
                                                               { 1.5 / 3 * 0.3, 40, lin },
                                                               { 2.0 / 3 * 0.3, 100, lin },
                                                               { 2.5 / 3 * 0.3, 40, lin },
                                                               { 0.3, 100, lin } });
}

TEST (Shapes, SquareJumpsAtEveryHalfCycle)
{
    // With two cycles, half a cycle is a quarter of the length. Each jump needs two points at one
    // x, and the fragment stops on the upper level without falling back, which makes four points
    // per cycle.
    const auto L = 0.8;
    expectFragment (make (Shape::square, L, 10, 90, 2), { { 0, 10, lin },
                                                          { 0.25 * L, 10, lin },
                                                          { 0.25 * L, 90, lin },
                                                          { 0.5 * L, 90, lin },
                                                          { 0.5 * L, 10, lin },
                                                          { 0.75 * L, 10, lin },
                                                          { 0.75 * L, 90, lin },
                                                          { L, 90, lin } });
    EXPECT_EQ (make (Shape::square, L, 10, 90, 1).size(), 4u);
    EXPECT_EQ (make (Shape::square, L, 10, 90, 7).size(), 28u);
}

TEST (Shapes, SawRampsAndDropsBack)
{
    // Three cycles over 0.6 give ramps of 0.2, each drop being a second point at the same x. There
    // is no drop after the last ramp, so a single cycle is just a straight line.
    expectFragment (
        make (Shape::saw, 0.6, 0, 100, 3),
        { { 0, 0, lin }, { 0.2, 100, lin }, { 0.2, 0, lin }, { 0.4, 100, lin }, { 0.4, 0, lin }, { 0.6, 100, lin } });
    expectFragment (make (Shape::saw, 0.6, 0, 100, 1), { { 0, 0, lin }, { 0.6, 100, lin } });
}

TEST (Shapes, StepsClimbInHeldSteps)
{
    // Four steps from 0 to 120 are 120 / 3 = 40 apart, so the last one already holds the end
    // value, and a closing point marks the length. A single step has no gap to divide by: it holds
    // the first value and reaches the second at the very end.
    expectFragment (make (Shape::steps, 1.0, 0, 120, 4),
                    { { 0, 0, hold }, { 0.25, 40, hold }, { 0.5, 80, hold }, { 0.75, 120, hold }, { 1, 120, lin } });
    expectFragment (make (Shape::steps, 0.4, 30, 10, 1), { { 0, 30, hold }, { 0.4, 10, lin } });
}

TEST (Shapes, ValuesAreHeldToTheLaneAndCyclesToAtLeastOne)
{
    // 200 and -3 are held to 127 and 0. NaN becomes 0 and infinity 127, so neither can end up in a
    // clip.
    expectFragment (make (Shape::line, 0.5, 200, -3, 1), { { 0, 127, lin }, { 0.5, 0, lin } });
    expectFragment (
        make (Shape::line, 0.5, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1),
        { { 0, 0, lin }, { 0.5, 127, lin } });

    // Counts below 1 are treated as one cycle, which for a sine is 2 * 1 + 1 = 3 points.
    for (const auto cycles : { 0, -4, std::numeric_limits<int>::min() })
        EXPECT_EQ (make (Shape::sine, 0.5, 0, 127, cycles).size(), 3u) << cycles;

    // A huge count is held to the most cycles a fragment repeats.
    EXPECT_EQ (make (Shape::saw, 1.0, 0, 127, std::numeric_limits<int>::max()).size(), (std::size_t) kMaxCycles * 2);
    // An unknown shape gives an empty fragment, so a caller must check for that before it reads
    // the first or last point.
    EXPECT_TRUE (make ((Shape) 12, 0.5, 0, 127, 1).empty());
}

TEST (Shapes, EveryPeriodicShapeHasItsPointCount)
{
    for (const auto c : { 1, 2, 3, 8, 33 })
    {
        EXPECT_EQ (make (Shape::sine, 1, 0, 127, c).size(), (std::size_t) (2 * c + 1));
        EXPECT_EQ (make (Shape::triangle, 1, 0, 127, c).size(), (std::size_t) (2 * c + 1));
        EXPECT_EQ (make (Shape::square, 1, 0, 127, c).size(), (std::size_t) (4 * c));
        EXPECT_EQ (make (Shape::saw, 1, 0, 127, c).size(), (std::size_t) (2 * c));
        EXPECT_EQ (make (Shape::steps, 1, 0, 127, c).size(), (std::size_t) (c + 1));

        for (const auto shape : kAll)
        {
            // The last x has to be the length itself, with no rounding left over from dividing it
            // into as many as 33 cycles. The order check accepts equal positions, which the jumps
            // of the square and saw need.
            const auto fragment = make (shape, 0.7, 5, 100, c);
            EXPECT_EQ (fragment.front().x, 0.0f);
            EXPECT_EQ (fragment.back().x, 0.7f);
            EXPECT_EQ (fragment.back().shape, lin);
            EXPECT_TRUE (std::is_sorted (fragment.begin(), fragment.end(),
                                         [] (const DrawnPoint& a, const DrawnPoint& b) { return a.x < b.x; }));
        }
    }
}

TEST (LinkedShapes, JoinTheCurve)
{
    // 40 and 100 are the values of the curve at the start and the end. A ramp "from" uses the
    // first and runs to a limit of the lane; a ramp "to" comes from a limit and uses the second.
    const auto L = 0.4;
    expectFragment (make (Linked::rampUpFrom, L, 40, 100), { { 0, 40, lin }, { L, 127, lin } });
    expectFragment (make (Linked::rampDownFrom, L, 40, 100), { { 0, 40, lin }, { L, 0, lin } });
    expectFragment (make (Linked::rampUpTo, L, 40, 100), { { 0, 0, lin }, { L, 100, lin } });
    expectFragment (make (Linked::rampDownTo, L, 40, 100), { { 0, 127, lin }, { L, 100, lin } });
    // The held level 113.5 is halfway between the peak 127 and 100, the larger of the two curve
    // values.
    expectFragment (make (Linked::adsr, L, 40, 100), { { 0, 40, lin },
                                                       { 0.15 * L, 127, lin },
                                                       { 0.35 * L, 113.5f, lin },
                                                       { 0.75 * L, 113.5f, lin },
                                                       { L, 100, lin } });
    // 300 and -20 are first held to 127 and 0. The larger value is then the peak itself, so the
    // held level is 127 as well and the curve is flat until its final fall.
    expectFragment (make (Linked::adsr, 1.0, 300, -20),
                    { { 0, 127, lin }, { 0.15, 127, lin }, { 0.35, 127, lin }, { 0.75, 127, lin }, { 1, 0, lin } });

    EXPECT_TRUE (make ((Linked) 5, L, 40, 100).empty());
    EXPECT_TRUE (make ((Linked) -1, L, 40, 100).empty());
}

} // namespace
} // namespace vlm::shapes
