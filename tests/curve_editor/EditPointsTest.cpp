/*
 * Pins down point edits on small hand-made clips: inserting, splitting, removing and moving, then
 * the detail helpers that rebuild a clip or read its value. Each test runs an edit and compares
 * the points and, where there is one, the returned index or mapping with worked numbers. Insert
 * and split are told apart by the value: insert takes one from the caller, split reads it off the
 * curve. The split tests also remove the new points again to show that the cut windows join back
 * together.
 */
#include "ClipFixtures.h"

#include "engine/UnitCurve.h"

namespace vlm::edits::test
{
namespace
{

TEST (InsertAt, SplitsTheWindowOfTheSegmentItCuts)
{
    auto clip = clipOf ({ pt (0, 0, expo), pt (1, 127) });

    // Cutting halfway divides the window 0..1 into 0..0.5 and 0.5..1, so each half keeps its own
    // part of the exponential shape. The new point inherits that shape, and the value 200 is held
    // to 127.
    EXPECT_EQ (insertAt (clip, 0.5, 200.0f), 1);
    expectPoints (clip, { pt (0, 0, expo, 0, 0, 0.5f), pt (0.5f, 127, expo, 0, 0.5f, 1), pt (1, 127) });
}

TEST (InsertAt, LinearAndHoldSegmentsKeepTheirWindow)
{
    for (const std::uint8_t kind : { lin, hold })
    {
        auto clip = clipOf ({ pt (0, 10, kind, 0.3f), pt (1, 20) });
        // Both parts keep the full window 0..1 here, and the new point still copies the kind and
        // the bend of 0.3 from the segment it cuts.
        EXPECT_EQ (insertAt (clip, 0.25, 50.0f), 1);
        expectPoints (clip, { pt (0, 10, kind, 0.3f), pt (0.25f, 50, kind, 0.3f), pt (1, 20) });
    }
}

TEST (InsertAt, GoesAfterPointsAtTheSameX)
{
    auto clip = clipOf ({ pt (0, 0), pt (0.5f, 10), pt (0.5f, 90), pt (1, 127) });
    // Indexes 1 and 2 already sit at 0.5, so the new point becomes 3. The last of a stack is the
    // one read at that position.
    EXPECT_EQ (insertAt (clip, 0.5, 40.0f), 3);
    expectPoints (clip, { pt (0, 0), pt (0.5f, 10), pt (0.5f, 90), pt (0.5f, 40), pt (1, 127) });
}

TEST (InsertAt, RefusesTheEndsAndAFullClip)
{
    const auto original = clipOf ({ pt (0, 0), pt (1, 127) });
    // The exact ends are refused like positions outside the clip, so the first and last points
    // stay where they are.
    for (const auto x : { 0.0, 1.0, -0.5, 1.5 })
    {
        auto clip = original;
        EXPECT_EQ (insertAt (clip, x, 64.0f), -1) << x;
        EXPECT_EQ (clip, original);
    }

    // At 256 points there is no room left; the refusal must leave the clip as it was.
    auto full = evenClip (256);
    const auto before = full;
    EXPECT_EQ (insertAt (full, 0.5001, 64.0f), -1);
    EXPECT_EQ (full, before);

    // With 255 points the step is 1/254, so index 127 sits at 0.5 and 0.5001 falls just after it,
    // giving index 128. The value -4 is held to 0, and the clip is now full.
    auto room = evenClip (255);
    EXPECT_EQ (insertAt (room, 0.5001, -4.0f), 128);
    EXPECT_EQ (room.count, 256u);
    EXPECT_EQ (room.points[128].value, 0.0f);
}

TEST (SplitAt, MiddleOfAnExponentialSegmentLeavesTheCurveAlone)
{
    const auto original = clipOf ({ pt (0, 0, expo), pt (1, 127) });
    auto clip = original;

    ASSERT_EQ (splitAt (clip, 0.5), 1);
    // The exponential shape is the square of the position, so at 0.5 it has covered a quarter of
    // the rise: 127 * 0.25 = 31.75.
    expectPoints (clip, { pt (0, 0, expo, 0, 0, 0.5f), pt (0.5f, 127 * 0.25f, expo, 0, 0.5f, 1), pt (1, 127) });

    for (int i = 0; i <= 100; ++i)
        EXPECT_NEAR (detail::valueAt (clip, i / 100.0), detail::valueAt (original, i / 100.0), 1e-4) << i;

    // The windows 0..0.5 and 0.5..1 touch and share shape and bend, so removing the point merges
    // them into 0..1 again.
    removeAt (clip, 1);
    expectPoints (clip, { pt (0, 0, expo), pt (1, 127) });
}

TEST (SplitAt, KeepsWindowedBendAndSCurveSegments)
{
    const auto original =
        clipOf ({ pt (0, 20, bend, 0.6f, 0.2f, 0.9f), pt (0.4f, 100, sCurve, 0, 0.1f, 0.7f), pt (1, 5) });
    auto clip = original;

    // The first split pushes the point at 0.4 from index 1 to 2, which is why the second split, at
    // 0.7, lands at 3.
    EXPECT_EQ (splitAt (clip, 0.1), 1);
    EXPECT_EQ (splitAt (clip, 0.7), 3);
    ASSERT_EQ (clip.count, 5u);

    for (int i = 0; i <= 200; ++i)
        EXPECT_NEAR (detail::valueAt (clip, i / 200.0), detail::valueAt (original, i / 200.0), 1e-3) << i;

    // The higher index goes first; removing 1 before it would shift the second split point down to
    // 2.
    removeAt (clip, 3);
    removeAt (clip, 1);
    expectPoints (clip, { original.points[0], original.points[1], original.points[2] });
}

TEST (SplitAt, NearAnExistingPointGivesThatPoint)
{
    const auto original = clipOf ({ pt (0, 0), pt (0.25f, 60), pt (1, 127) });
    auto clip = original;

    // An offset of 0.9e-7 counts as the same position, so the existing index comes back and
    // nothing is added. The ends also return their indexes, where insertAt would refuse them.
    EXPECT_EQ (splitAt (clip, 0.25 + 0.9e-7), 1);
    EXPECT_EQ (splitAt (clip, 0.0), 0);
    EXPECT_EQ (splitAt (clip, 1.0), 2);
    EXPECT_EQ (clip, original);

    // Without points there is no segment to split, so the result is -1.
    DrawnClip empty;
    EXPECT_EQ (splitAt (empty, 0.5), -1);
}

TEST (RemoveAt, KeepsTheEndsAndIgnoresOtherIndexes)
{
    const auto original = clipOf ({ pt (0, 0), pt (0.5f, 60), pt (1, 127) });

    // 0 and 2 are the ends; -1, 3 and 300 lie outside the clip, the last even beyond its capacity
    // of 256.
    for (const auto index : { 0, 2, -1, 3, 300 })
    {
        auto clip = original;
        removeAt (clip, index);
        EXPECT_EQ (clip, original) << index;
    }
}

TEST (RemoveAt, MergesOnlyMatchingHalves)
{
    // Same shape, same bend and touching windows merge; any difference keeps the left window.
    struct Case
    {
        DrawnPoint left, right;
        float expectedTo;
    };

    // The first row merges 0.1..0.4 and 0.4..0.8 into 0.1..0.8. The next three differ from a
    // mergeable pair in bend, in shape, and by a gap between 0.4 and 0.5. The last row matches
    // fully yet keeps 0.4, because linear segments are not split by window and so are not merged
    // by it either.
    const Case cases[] = {
        { pt (0, 0, bend, 0.5f, 0.1f, 0.4f), pt (0.5f, 50, bend, 0.5f, 0.4f, 0.8f), 0.8f },
        { pt (0, 0, bend, 0.5f, 0.1f, 0.4f), pt (0.5f, 50, bend, 0.4f, 0.4f, 0.8f), 0.4f },
        { pt (0, 0, expo, 0.0f, 0.1f, 0.4f), pt (0.5f, 50, loga, 0.0f, 0.4f, 0.8f), 0.4f },
        { pt (0, 0, expo, 0.0f, 0.1f, 0.4f), pt (0.5f, 50, expo, 0.0f, 0.5f, 0.8f), 0.4f },
        { pt (0, 0, lin, 0.0f, 0.1f, 0.4f), pt (0.5f, 50, lin, 0.0f, 0.4f, 0.8f), 0.4f },
    };

    for (const auto& c : cases)
    {
        auto clip = clipOf ({ c.left, c.right, pt (1, 127) });
        removeAt (clip, 1);
        ASSERT_EQ (clip.count, 2u);
        EXPECT_EQ (clip.points[0].to, c.expectedTo);
        EXPECT_EQ (clip.points[0].from, 0.1f);
    }
}

TEST (MoveSelection, InteriorPointsStopAtUnselectedNeighbours)
{
    const auto source =
        clipOf ({ pt (0, 0), pt (0.2f, 10), pt (0.4f, 20), pt (0.5f, 30), pt (0.9f, 120), pt (1, 127) });
    DrawnClip out;

    // Points 2 and 3 move together; they may go left to 0.2 (point 1) and right until 3 meets 0.9.
    const auto right = moveSelection (out, source, bits ({ 2, 3 }), 0.8, 50.0, 3);
    EXPECT_FALSE (right.endsHeld);
    EXPECT_EQ (right.focus, 3);
    EXPECT_EQ (right.points, bits ({ 2, 3 }));
    // The requested 0.8 is cut to 0.4, the distance from point 3 to its neighbour at 0.9. Both
    // points move by that amount and stay 0.1 apart; the moved one comes before the unselected one
    // at 0.9.
    expectPoints (out, { pt (0, 0), pt (0.2f, 10), pt (0.8f, 70), pt (0.9f, 80), pt (0.9f, 120), pt (1, 127) });

    // Point 2 can go left by only 0.2. The drop is limited for the group as well: point 2 reaches
    // 0 after 20, so point 3 also falls by 20, from 30 to 10.
    moveSelection (out, source, bits ({ 2, 3 }), -0.8, -50.0, -1);
    expectPoints (out, { pt (0, 0), pt (0.2f, 10), pt (0.2f, 0), pt (0.3f, 10), pt (0.9f, 120), pt (1, 127) });
}

TEST (MoveSelection, TheFirstPointHoldsTheMoveVertical)
{
    const auto source = clipOf ({ pt (0, 40), pt (0.5f, 60), pt (1, 127) });
    DrawnClip out;

    // With an end point selected dx has no effect, whatever its size or sign. The rise of 500 is
    // cut to 67, which takes point 1 from 60 to 127 and the first from 40 to 107.
    for (const auto dx : { -5.0, 0.3, 7.0 })
    {
        const auto moved = moveSelection (out, source, bits ({ 0, 1 }), dx, 500.0, 1);
        EXPECT_TRUE (moved.endsHeld);
        expectPoints (out, { pt (0, 107), pt (0.5f, 127), pt (1, 127) });
    }
}

TEST (MoveSelection, NothingSelectedMovesNothing)
{
    const auto source = clipOf ({ pt (0, 40), pt (0.5f, 60), pt (1, 127) });
    DrawnClip out;
    // The focus index comes back unchanged even though 4 is past the end of this three-point clip.
    const auto moved = moveSelection (out, source, {}, 0.2, 5.0, 4);
    EXPECT_EQ (out, source);
    EXPECT_EQ (moved.focus, 4);
    EXPECT_TRUE (moved.points.none());
}

TEST (Detail, RebuildSortsStablyAndCarriesSelectionAndFocus)
{
    const auto source = clipOf ({ pt (0, 0), pt (0.6f, 1), pt (0.3f, 2), pt (0.3f, 3), pt (1, 4) });
    // Dropping index 1 moves the later points down by one. Of the selected 1 and 3 only 3
    // survives, as 2, and the focus follows it. The two points at 0.3 must keep their order,
    // values 2 then 3.
    std::array<bool, DrawnClip::kMaxPoints> drop {};
    drop[1] = true;

    DrawnClip out;
    const auto mapped = detail::rebuild (out, source, drop, bits ({ 1, 3 }), 3);
    expectPoints (out, { pt (0, 0), pt (0.3f, 2), pt (0.3f, 3), pt (1, 4) });
    EXPECT_EQ (mapped.points, bits ({ 2 }));
    EXPECT_EQ (mapped.focus, 2);

    // A focus on the dropped point has nowhere to go and becomes -1.
    EXPECT_EQ (detail::rebuild (out, source, drop, {}, 1).focus, -1);
}

TEST (Detail, SegmentValueAndWindowPosition)
{
    const auto a = pt (0.2f, 10, expo, 0, 0.2f, 0.6f);
    const auto b = pt (0.6f, 110);

    EXPECT_NEAR (detail::segmentValueAt (a, b, 0.2), 10.0, 1e-5);
    EXPECT_NEAR (detail::segmentValueAt (a, b, 0.6), 110.0, 1e-5);
    // The position is computed from the stored floats, not from 0.2 and 0.6, because their
    // rounding would exceed the 1e-9 allowed below.
    const auto t = (0.4 - a.x) / ((double) b.x - a.x);
    EXPECT_NEAR (detail::segmentValueAt (a, b, 0.4),
                 10 + 100 * fwk::dsp::windowedCurve (fwk::dsp::UnitCurve::exponential, t, 0, a.from, a.to), 1e-9);
    // Worked by hand: the middle of the window 0.2..0.6 is 0.4, so the share is (0.16 - 0.04) /
    // (0.36 - 0.04) = 0.375 and the value 47.5.
    EXPECT_NEAR (detail::segmentValueAt (a, b, 0.4), 10 + 100 * (0.16 - 0.04) / (0.36 - 0.04), 1e-4);
    // windowAt gives a place inside the window, not inside the segment, and a position far past
    // the end stops at the window's end, 0.6.
    EXPECT_FLOAT_EQ (detail::windowAt (a, b, 0.4), 0.4f);
    EXPECT_FLOAT_EQ (detail::windowAt (a, b, 5.0), 0.6f);

    // A segment without width counts as finished.
    EXPECT_DOUBLE_EQ (detail::segmentValueAt (pt (0.5f, 10, expo), pt (0.5f, 90), 0.5), 90.0);
}

TEST (Detail, ClipValueBeforeBetweenAndAfterThePoints)
{
    const auto clip = clipOf ({ pt (0.1f, 10), pt (0.5f, 50), pt (0.5f, 90), pt (0.9f, 10) });

    // An empty clip reads 0. Before the first point the curve holds that point's value, and after
    // the last point the last one's.
    EXPECT_EQ (detail::valueAt ({}, 0.5), 0.0);
    EXPECT_EQ (detail::valueAt (clip, 0.0), 10.0);
    EXPECT_NEAR (detail::valueAt (clip, 0.3), 30.0, 1e-5);
    // Two points share 0.5 and the later one wins, so the jump from 50 to 90 has already happened
    // at that position.
    EXPECT_EQ (detail::valueAt (clip, 0.5), 90.0);
    EXPECT_NEAR (detail::valueAt (clip, 0.7), 50.0, 1e-5);
    EXPECT_EQ (detail::valueAt (clip, 1.0), 10.0);
}

} // namespace
} // namespace vlm::edits::test
