/*
 * Exercises the edits that reshape a drawn clip, comparing the resulting points with ones worked
 * out by hand. quantize and simplify change the clip they are given and return how many points
 * they affected. The span edits work differently: spanOf measures the range that a selection
 * covers, and stretchSpan, scaleSpan and skewSpan take that span with the source clip and write
 * the result to a separate clip. Across all of them a clip must keep a point at 0 and one at 1,
 * and many of the cases here are about what that costs.
 */
#include "ClipFixtures.h"

namespace vlm::edits::test
{
namespace
{

TEST (Quantize, RefusesAStepThatIsNotAPositiveNumber)
{
    const auto original = clipOf ({ pt (0, 0), pt (0.3f, 10), pt (1, 127) });

    // A refused step returns 0 and leaves the clip exactly as it was. NaN needs its own case
    // because it fails every ordered comparison, so a test for "zero or less" would let it
    // through.
    for (const auto step :
         { 0.0, -0.25, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
    {
        auto clip = original;
        EXPECT_EQ (quantize (clip, {}, step), 0) << step;
        EXPECT_EQ (clip, original);
    }

    // A clip of two points has nothing but its ends, so there is nothing to quantize.
    auto two = clipOf ({ pt (0, 0), pt (1, 127) });
    EXPECT_EQ (quantize (two, {}, 0.25), 0);
}

TEST (Quantize, ThreePointsOnOneGridLineKeepTheOuterTwo)
{
    // 0.24, 0.25 and 0.26 all round to 0.25. Two points at one x form a jump from the first value
    // to the second, so the outer values 10 and 30 carry the shape and the middle point adds
    // nothing.
    auto clip = clipOf ({ pt (0, 0), pt (0.24f, 10), pt (0.25f, 20), pt (0.26f, 30), pt (1, 127) });
    EXPECT_EQ (quantize (clip, bits ({ 1, 2, 3 }), 0.25), 3); // two moved, one dropped
    expectPoints (clip, { pt (0, 0), pt (0.25f, 10), pt (0.25f, 30), pt (1, 127) });
}

TEST (Quantize, SnapsWithinTheNearestFixedPoints)
{
    // The result is the number of points that moved. With step 0.3, the point at 0.7 is 2.33 steps
    // in and goes to 2 steps, 0.6. With step 0.5, the point at 0.3 would go to 0.5, but its
    // unselected neighbour at 0.45 stops it, which keeps the points in order.
    struct Case
    {
        Points selection;
        double step;
        int result;
        std::initializer_list<float> xs;
    };

    // Points at 0, 0.3, 0.45, 0.7 and 1.
    const Case cases[] = {
        { bits ({ 2 }), 0.5, 1, { 0, 0.3f, 0.5f, 0.7f, 1 } },      // free to reach the grid line
        { bits ({ 1 }), 0.5, 1, { 0, 0.45f, 0.45f, 0.7f, 1 } },    // held at its unselected neighbour
        { bits ({ 1, 2 }), 0.5, 2, { 0, 0.5f, 0.5f, 0.7f, 1 } },   // a run moves as a run
        { {}, 0.25, 3, { 0, 0.25f, 0.5f, 0.75f, 1 } },             // nothing selected: every interior point
        { bits ({ 0, 4 }), 0.25, 0, { 0, 0.3f, 0.45f, 0.7f, 1 } }, // the ends never move
        { bits ({ 2 }), 0.15, 0, { 0, 0.3f, 0.45f, 0.7f, 1 } },    // already on the grid
        { bits ({ 3 }), 0.3, 1, { 0, 0.3f, 0.45f, 0.6f, 1 } },
    };

    for (const auto& c : cases)
    {
        auto clip = clipOf ({ pt (0, 0), pt (0.3f, 10), pt (0.45f, 20), pt (0.7f, 30), pt (1, 127) });
        EXPECT_EQ (quantize (clip, c.selection, c.step), c.result) << c.selection << " step " << c.step;
        // Fatal, because the loop below indexes the clip's points by the expected list and must
        // not run past them.
        ASSERT_EQ (clip.size(), c.xs.size());
        std::size_t i = 0;
        for (const auto x : c.xs)
            EXPECT_NEAR (clip.points[i++].x, x, 1e-6f) << c.selection << " step " << c.step;
    }
}

TEST (Quantize, HalvesGoAwayFromZero)
{
    // 0.375 is exactly 1.5 steps of 0.25 and goes up to 2 steps. These numbers are exact in
    // binary, so it is a true tie and the result can be compared exactly.
    auto clip = clipOf ({ pt (0, 0), pt (0.375f, 10), pt (1, 127) });
    EXPECT_EQ (quantize (clip, {}, 0.25), 1);
    EXPECT_EQ (clip.points[1].x, 0.5f);
}

TEST (Simplify, AStraightLineLeavesItsEnds)
{
    // The values grow linearly with the index, so the 98 inner points differ from the line between
    // the ends by no more than float rounding, well within 0.01.
    auto clip = evenClip (100);
    for (std::size_t i = 0; i < 100; ++i)
        clip.points[i].value = (float) (i * 127.0 / 99.0);

    EXPECT_EQ (simplify (clip, {}, 0.01), 98);
    expectPoints (clip, { pt (0, 0), pt (1, 127) }, 1e-5f);
}

TEST (Simplify, KeepsWhatTheToleranceDoesNotAllow)
{
    // The line from the start to the point at 0.75 is at 3.33 where the bump is, so the bump is
    // 6.67 off it and survives a tolerance of 5. With both inner points gone the line is flat at 0
    // and the bump is exactly 10 off, so a tolerance of 10 includes its own limit.
    struct Case
    {
        double tolerance;
        Points selection;
        int removed;
    };

    // A bump of 10 at 0.5, and a point at 0.75 on the line from it to the end.
    const Case cases[] = {
        { 5.0, {}, 1 },              // only the point on the line goes; the bump is 6.7 off the chord
        { 10.0, {}, 2 },             // the bump is within 10
        { 10.0, bits ({ 2 }), 1 },   // only the selected point may go
        { 10.0, bits ({ 0, 3 }), 0 } // the ends never go
    };

    for (const auto& c : cases)
    {
        auto clip = clipOf ({ pt (0, 0), pt (0.5f, 10), pt (0.75f, 5), pt (1, 0) });
        const auto original = clip;
        EXPECT_EQ (simplify (clip, c.selection, c.tolerance), c.removed) << c.tolerance << " " << c.selection;
        EXPECT_EQ ((int) clip.count, 4 - c.removed);

        // Compares the whole curve, not just the points that are left. The extra 1e-9 allows for
        // rounding in the interpolation.
        for (int i = 0; i <= 400; ++i)
            EXPECT_LE (std::abs (detail::valueAt (clip, i / 400.0) - detail::valueAt (original, i / 400.0)),
                       c.tolerance + 1e-9);
    }
}

TEST (Simplify, MeasuresAgainstTheCurveAtTheStart)
{
    // A gentle arc: each point alone is within 1 of a chord, but dropping all of them is not.
    DrawnClip clip;
    // The arc peaks at 10 in the middle. Taking out a single point shifts the curve by about 0.1,
    // so measuring against the already thinned curve would let small errors add up unnoticed.
    for (int i = 0; i <= 20; ++i)
    {
        const auto x = i / 20.0;
        clip.add (pt ((float) x, (float) (40 * x * (1 - x))));
    }
    const auto original = clip;

    const auto removed = simplify (clip, {}, 1.0);
    EXPECT_GT (removed, 0);
    // With just the two ends left the curve would be flat at 0 and miss the peak by 10, so at
    // least one inner point has to stay.
    EXPECT_GT (clip.count, 2u);

    for (int i = 0; i <= 1000; ++i)
        EXPECT_LE (std::abs (detail::valueAt (clip, i / 1000.0) - detail::valueAt (original, i / 1000.0)), 1.0 + 1e-9);
}

TEST (SpanOf, CoversEveryPointBetweenTheSelectedOnes)
{
    // Index 200 lies beyond the five points and is ignored. The low of 5 comes from point 2, which
    // is not selected but lies between points 1 and 3.
    const auto clip = clipOf ({ pt (0, 50), pt (0.2f, 30), pt (0.4f, 5), pt (0.6f, 90), pt (1, 127) });
    const auto span = spanOf (clip, bits ({ 1, 3, 200 }));
    EXPECT_EQ (span.first, 1);
    EXPECT_EQ (span.last, 3);
    EXPECT_NEAR (span.start, 0.2, 1e-7);
    EXPECT_NEAR (span.end, 0.6, 1e-7);
    EXPECT_EQ (span.low, 5.0);
    EXPECT_EQ (span.high, 90.0);

    // An empty selection is reported by first and last being -1, with the other fields at zero; an
    // empty clip gives -1 as well. Callers have to check the index before they use the range.
    const auto none = spanOf (clip, {});
    EXPECT_EQ (none.first, -1);
    EXPECT_EQ (none.last, -1);
    EXPECT_EQ (none.start, 0.0);
    EXPECT_EQ (none.high, 0.0);
    EXPECT_EQ (spanOf ({}, bits ({ 0 })).first, -1);
}

TEST (StretchSpan, AStartPointStaysBehindAndCoveredPointsGo)
{
    // The span 0..0.2 is moved to 0.1..0.5. Its first point leaves 0, so a point of the same value
    // 10 is put there to keep the clip's start. The point at 0.4 falls inside the new range and is
    // dropped. Because of the added point, the returned indices are 1 and 2 instead of 0 and 1.
    const auto source = clipOf ({ pt (0, 10), pt (0.2f, 20), pt (0.4f, 30), pt (0.6f, 40), pt (1, 50) });
    DrawnClip out;
    const auto span = spanOf (source, bits ({ 0, 1 }));

    const auto stretched = stretchSpan (out, source, span, 0.1, 0.5);
    expectPoints (out, { pt (0, 10), pt (0.1f, 10), pt (0.5f, 20), pt (0.6f, 40), pt (1, 50) });
    EXPECT_EQ (stretched.first, 1);
    EXPECT_EQ (stretched.last, 2);
    EXPECT_EQ (stretched.start, 0.1);
    EXPECT_EQ (stretched.end, 0.5);
    EXPECT_EQ (stretched.low, 10.0);
    EXPECT_EQ (stretched.high, 20.0);
}

TEST (StretchSpan, AnEndPointStaysBehindAndInnerPointsMapLinearly)
{
    // Here the span holds the clip's last point, so a copy with value 50 stays at 1 when that
    // point moves to 0.6. It comes after the span, so the indices 2 to 4 don't shift.
    const auto source = clipOf ({ pt (0, 10), pt (0.2f, 20), pt (0.4f, 30), pt (0.6f, 40), pt (1, 50) });
    DrawnClip out;
    const auto stretched = stretchSpan (out, source, spanOf (source, bits ({ 2, 4 })), 0.3, 0.6);

    // 0.4..1 onto 0.3..0.6: the point at 0.6 goes to 0.4.
    expectPoints (out, { pt (0, 10), pt (0.2f, 20), pt (0.3f, 30), pt (0.4f, 40), pt (0.6f, 50), pt (1, 50) });
    EXPECT_EQ (stretched.first, 2);
    EXPECT_EQ (stretched.last, 4);
}

TEST (StretchSpan, MovingLeftCoversThePointsItReaches)
{
    const auto source = clipOf ({ pt (0, 10), pt (0.2f, 20), pt (0.4f, 30), pt (0.6f, 40), pt (1, 50) });
    DrawnClip out;

    // The span 0.4..0.6 moved to 0.2..0.6 covers the point at 0.2, and to 0..0.6 the first point.
    stretchSpan (out, source, spanOf (source, bits ({ 2, 3 })), 0.2, 0.6);
    expectPoints (out, { pt (0, 10), pt (0.2f, 30), pt (0.6f, 40), pt (1, 50) });

    // A start of 5e-8 is close enough to 0 to count as the start of the clip. The span's own point
    // takes over there, and no point with the old value 10 is left in front of it.
    stretchSpan (out, source, spanOf (source, bits ({ 2, 3 })), 5e-8, 0.6);
    expectPoints (out, { pt (0, 30), pt (0.6f, 40), pt (1, 50) });
}

TEST (StretchSpan, AFullClipMovesItsEndsInsteadOfAddingPoints)
{
    // 256 points fill a clip, so none can be added at 0 and the start of the span has to stay
    // where it is. The points are 1/255 apart: point 10 is at 0.0392, and stretching it to 0.05
    // covers points 11 and 12.
    const auto source = evenClip (256);
    DrawnClip out;
    const auto stretched = stretchSpan (out, source, spanOf (source, bits ({ 0, 10 })), 0.02, 0.05);
    EXPECT_EQ (stretched.start, 0.0);
    EXPECT_EQ (out.count, 256u - 2u); // the points between 10 and 0.05 were covered, none added
    EXPECT_TRUE (wellFormed (out));

    // 255 points: room for a start point, then none for an end point.
    const auto almost = evenClip (255);
    // The start point is placed first and takes the last free place, so the end of the span stays
    // at 1.0 instead of moving to 0.9.
    const auto both = stretchSpan (out, almost, spanOf (almost, bits ({ 0, 254 })), 0.1, 0.9);
    EXPECT_EQ (both.start, 0.1);
    EXPECT_EQ (both.end, 1.0);
    EXPECT_EQ (out.count, 256u);
    EXPECT_TRUE (wellFormed (out));
}

TEST (StretchSpan, AnInvalidSpanChangesNothing)
{
    const auto source = clipOf ({ pt (0, 10), pt (0.5f, 20), pt (1, 50) });
    DrawnClip out;
    // After the default span come a single point without width, a last index beyond the three
    // points, indices in reverse order, and two points at one x. For each of them the output must
    // be a plain copy of the source and the span must come back as it was given.
    const Span spans[] = {
        {}, { 1, 1, 0.5, 0.5, 20, 20 }, { 0, 3, 0, 1, 10, 50 }, { 1, 0, 0.5, 0, 10, 20 }, { 0, 1, 0.5, 0.5, 10, 20 }
    };

    for (const auto& span : spans)
    {
        const auto result = stretchSpan (out, source, span, 0.2, 0.8);
        EXPECT_EQ (out, source);
        EXPECT_EQ (result.first, span.first);
        EXPECT_EQ (result.start, span.start);
    }

    stretchSpan (out, source, spanOf (source, bits ({ 0, 1 })), std::numeric_limits<double>::quiet_NaN(), 0.8);
    EXPECT_EQ (out, source);
}

TEST (ScaleSpan, MapsTheBandAndMayFlipIt)
{
    // The band of the span is 20 to 40, so 30 is halfway and lands on 80 between 60 and 100.
    // Points outside the span keep their values.
    const auto source = clipOf ({ pt (0, 0), pt (0.25f, 20), pt (0.5f, 40), pt (0.75f, 30), pt (1, 127) });
    const auto span = spanOf (source, bits ({ 1, 3 }));
    DrawnClip out;

    scaleSpan (out, source, span, 60, 100);
    expectPoints (out, { pt (0, 0), pt (0.25f, 60), pt (0.5f, 100), pt (0.75f, 80), pt (1, 127) });

    // The targets are held to 127 and 0 before the mapping, which is why the halfway point gives
    // 63.5. Holding the results afterwards would give 127, since halfway between 300 and -5 is
    // 147.5. A low target above the high one turns the band upside down.
    scaleSpan (out, source, span, 300, -5);
    expectPoints (out, { pt (0, 0), pt (0.25f, 127), pt (0.5f, 0), pt (0.75f, 63.5f), pt (1, 127) });

    // A band without height gives nothing to scale by, so the source is copied unchanged.
    Span flat = span;
    flat.high = flat.low;
    scaleSpan (out, source, flat, 60, 100);
    EXPECT_EQ (out, source);
}

TEST (SkewSpan, FollowsTheLinesFromStartToEnd)
{
    // The four numbers are bottom and top at the start of the span, then bottom and top at its
    // end. Halfway along, the bottom line is at 20 and the top line at 60, so the middle point at
    // the top of the band becomes 60. The outer points lie on the bottom and take 0 and 40.
    const auto source = clipOf ({ pt (0, 0), pt (0.2f, 20), pt (0.4f, 40), pt (0.6f, 20), pt (1, 127) });
    const auto span = spanOf (source, bits ({ 1, 3 }));
    DrawnClip out;

    // Bottom from 0 to 40, top from 20 to 100: the middle point (top of the band) is at u 0.5.
    skewSpan (out, source, span, 0, 20, 40, 100);
    expectPoints (out, { pt (0, 0), pt (0.2f, 0), pt (0.4f, 60), pt (0.6f, 40), pt (1, 127) }, 1e-5f);

    // A span without width has no way to place a point between its start and end, so nothing is
    // changed.
    Span point = span;
    point.end = point.start;
    skewSpan (out, source, point, 0, 20, 40, 100);
    EXPECT_EQ (out, source);
}

} // namespace
} // namespace vlm::edits::test
