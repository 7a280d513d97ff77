/*
 * Checks copying, pasting, inverting and reversing stretches of a drawn clip. A fragment starts at
 * x 0; pasteAt multiplies its distances by a scale, lays it over the clip from a given x and
 * replaces the old points in that range. Where the old curve and the fragment differ in value at
 * an edge, an extra point with the same x keeps the old curve intact: a junction before the
 * fragment, a tail after it. Curved segments cut on the way keep their shape through a narrower
 * from and to window. A refused paste must leave the clip unchanged.
 */
#include "ClipFixtures.h"

namespace vlm::edits::test
{
namespace
{

// The indices first and last cover the pasted points without junction or tail; end is the x where
// the paste stops.
void expectResult (const PasteResult& r, PasteStatus status, int first, int last, double end)
{
    EXPECT_EQ (r.status, status);
    EXPECT_EQ (r.first, first);
    EXPECT_EQ (r.last, last);
    EXPECT_NEAR (r.end, end, 1e-6);
}

TEST (CopySelection, RemovesTheUnselectedPointsBetween)
{
    const auto clip = clipOf ({ pt (0, 0), pt (0.1f, 5), pt (0.2f, 10, expo), pt (0.3f, 20), pt (0.4f, 30),
                                pt (0.5f, 40, sCurve), pt (0.9f, 50), pt (1, 127) });

    // Points 3 and 4 lie between the selected ones and are left out. The x values are shifted to
    // start at 0, so 0.5 becomes 0.3, and the last point turns linear because no segment follows
    // it.
    const auto fragment = copySelection (clip, bits ({ 2, 5 }));
    ASSERT_EQ (fragment.size(), 2u);
    EXPECT_EQ (fragment[0], pt (0, 10, expo));
    EXPECT_NEAR (fragment[1].x, 0.3f, 1e-7f);
    EXPECT_EQ (fragment[1].value, 40.0f);
    EXPECT_EQ (fragment[1].shape, lin);

    EXPECT_TRUE (copySelection (clip, {}).empty());
}

TEST (CopySelection, MergesSplitWindowsOfTheRemovedPoints)
{
    // The middle point splits one exponential curve: at half way it is 127 * 0.5 * 0.5 = 31.75.
    // Removing it joins the windows 0 to 0.5 and 0.5 to 1 back into the full curve.
    const auto clip = clipOf ({ pt (0, 0, expo, 0, 0, 0.5f), pt (0.5f, 31.75f, expo, 0, 0.5f, 1), pt (1, 127) });
    const auto fragment = copySelection (clip, bits ({ 0, 2 }));
    ASSERT_EQ (fragment.size(), 2u);
    EXPECT_EQ (fragment[0], pt (0, 0, expo));
    EXPECT_EQ (fragment[1], pt (1, 127));
}

TEST (PasteAt, OverTheMiddleWithJunctionAndTail)
{
    // A flat line at 20; a two-point ramp 100 -> 110 pasted from 0.25 to 0.5.
    auto clip = clipOf ({ pt (0, 20), pt (1, 20) });
    // The scale halves the fragment's length to 0.25, so it ends at 0.5. Two points share x 0.25
    // and two share x 0.5, each pair forming a vertical jump between 20 and the pasted value.
    const auto r = pasteAt (clip, { pt (0, 100), pt (0.5f, 110) }, 0.25, 0.5);

    expectResult (r, PasteStatus::pasted, 2, 3, 0.5);
    expectPoints (clip, { pt (0, 20), pt (0.25f, 20), pt (0.25f, 100), pt (0.5f, 110), pt (0.5f, 20), pt (1, 20) });
}

TEST (PasteAt, MatchingEndsAddNoJunctionAndTheTailTakesTheLastPoint)
{
    // The old curve is 25 at 0.25 and 62.5 at 0.75 (halfway along its Exponential segment).
    auto clip = clipOf ({ pt (0, 0), pt (0.5f, 50, expo), pt (1, 100) });
    // The start differs from the old curve by 0.0005, which counts as equal, so no junction is
    // added.
    const auto r = pasteAt (clip, { pt (0, 25.0005f), pt (0.25f, 127), pt (0.5f, 62.5f) }, 0.25, 1.0);

    expectResult (r, PasteStatus::pasted, 1, 3, 0.75);
    // The last pasted point has to carry on the old exponential segment from 0.75, so it takes
    // that segment's shape and a window that starts where the paste ends.
    const auto tailFrom = (float) detail::windowAt (pt (0.5f, 50, expo), pt (1, 100), 0.75);
    const auto tailValue = (float) detail::segmentValueAt (pt (0.5f, 50, expo), pt (1, 100), 0.75);
    expectPoints (
        clip,
        { pt (0, 0), pt (0.25f, 25.0005f), pt (0.5f, 127), pt (0.75f, tailValue, expo, 0, tailFrom, 1), pt (1, 100) },
        1e-5f);
}

TEST (PasteAt, AJunctionInsideACurvedSegmentCutsItsWindow)
{
    auto clip = clipOf ({ pt (0, 0, expo), pt (1, 100) });
    // The old curve at 0.5 is 100 * 0.5 * 0.5 = 25, which becomes the junction, and the first
    // point's window now stops at 0.5. The paste ends on x 1 and replaces the old last point, so
    // there is no tail.
    const auto r = pasteAt (clip, { pt (0, 90), pt (0.5f, 90) }, 0.5, 1.0);

    expectResult (r, PasteStatus::pasted, 2, 3, 1.0);
    expectPoints (clip, { pt (0, 0, expo, 0, 0, 0.5f), pt (0.5f, 25), pt (0.5f, 90), pt (1, 90) });
}

TEST (PasteAt, ATailAtAnOldPointCopiesIt)
{
    auto clip = clipOf ({ pt (0, 0), pt (0.5f, 60, bend, 0.4f, 0.1f, 0.9f), pt (1, 127) });
    // The length is 0.125 * 2 = 0.25, so the paste ends exactly on the old point at 0.5. That
    // point follows as the tail, with its bend and window untouched.
    const auto r = pasteAt (clip, { pt (0, 0), pt (0.125f, 10) }, 0.25, 2.0);

    // The junction at 0.25 meets the old value 30, too far from the pasted 0.
    expectResult (r, PasteStatus::pasted, 2, 3, 0.5);
    expectPoints (clip, { pt (0, 0), pt (0.25f, 30), pt (0.25f, 0), pt (0.5f, 10),
                          pt (0.5f, 60, bend, 0.4f, 0.1f, 0.9f), pt (1, 127) });
}

TEST (PasteAt, RunningPastTheEndIsCutNotSquashed)
{
    // A 3-point fragment of length 0.3 at 0.9: its second point would land at 1.05.
    auto clip = clipOf ({ pt (0, 0), pt (0.5f, 64), pt (0.95f, 10), pt (1, 127) });
    const auto r = pasteAt (clip, { pt (0, 100, expo), pt (0.15f, 40), pt (0.3f, 0) }, 0.9, 1.0);

    // The cut point lies on the segment 100 -> 40 from 0.9 to 1.05, at x 1.
    const auto t = (1.0 - 0.9) / (1.05 - 0.9);
    // Here t is 2/3, so the value is 100 - 60 * 4/9, about 73.3. The exponential shape stays and
    // its window ends at t, which keeps the visible part as steep as before the cut.
    const auto cutValue = (float) (100 + (40 - 100) * t * t);
    expectResult (r, PasteStatus::cut, 3, 4, 1.0);
    expectPoints (clip,
                  { pt (0, 0), pt (0.5f, 64), pt (0.9f, 16), pt (0.9f, 100, expo, 0, 0, (float) t), pt (1, cutValue) },
                  1e-5f);
    // The junction: 0.9 on the old line 64 -> 10 from 0.5 to 0.95.
    EXPECT_NEAR (clip.points[2].value, 64 + (10 - 64) * (0.4 / 0.45), 1e-4);
}

TEST (PasteAt, APointLandingJustPastOneIsPlacedAtOne)
{
    auto clip = clipOf ({ pt (0, 0), pt (1, 127) });
    // The end comes to 1.00000005. An overshoot this small is rounding, so the status is pasted
    // and not cut.
    const auto r = pasteAt (clip, { pt (0, 50), pt (0.5f, 60) }, 0.50000005, 1.0);
    expectResult (r, PasteStatus::pasted, 2, 3, 1.0);
    expectPoints (clip, { pt (0, 0), pt (0.5f, 63.5f), pt (0.5f, 50), pt (1, 60) });
}

TEST (PasteAt, AtTheEndOrOverfullChangesNothing)
{
    const auto original = clipOf ({ pt (0, 0), pt (0.5f, 64), pt (1, 127) });
    auto clip = original;
    // A start within 1e-7 of the end leaves no width for two points.
    expectResult (pasteAt (clip, { pt (0, 1), pt (0.1f, 2) }, 0.9999999, 1.0), PasteStatus::atEnd, -1, -1, 1.0);
    EXPECT_EQ (clip, original);

    // A 3-point paste strictly between two points adds 5: a junction, 3 points and a tail.
    const auto pasteBetween = [] (DrawnClip& target)
    {
        // There are count - 1 gaps between the points. The paste runs from a quarter to three
        // quarters of one gap, so it removes no old point and the growth is exactly 5.
        const auto spacing = 1.0 / ((double) target.count - 1);
        return pasteAt (target, { pt (0, 1), pt ((float) (spacing / 4), 2), pt ((float) (spacing / 2), 3) },
                        spacing * 100.25, 1.0);
    };

    // 252 + 5 = 257 is one more than a clip holds, while 251 + 5 = 256 just fits.
    auto full = evenClip (252);
    const auto before = full;
    expectResult (pasteBetween (full), PasteStatus::full, -1, -1, 0.0);
    EXPECT_EQ (full, before);

    auto fits = evenClip (251);
    EXPECT_EQ (pasteBetween (fits).status, PasteStatus::pasted);
    EXPECT_EQ (fits.count, 256u);
    EXPECT_TRUE (wellFormed (fits));
}

TEST (PasteAt, OnePointSetsOrInserts)
{
    const auto original = clipOf ({ pt (0, 0), pt (0.5f, 64), pt (1, 127) });

    auto clip = original;
    // The x is close enough to the point at 0.5 to set it instead of inserting another, and 300 is
    // limited to 127.
    expectResult (pasteAt (clip, { pt (0, 300) }, 0.5 + 5e-8, 1.0), PasteStatus::pasted, 1, 1, 0.50000005);
    EXPECT_EQ (clip.points[1].value, 127.0f);
    EXPECT_EQ (clip.count, 3u);

    clip = original;
    // Two points only 1e-9 apart count as one, and the first value, 10, is used.
    expectResult (pasteAt (clip, { pt (0, 10), pt (1e-9f, 20) }, 0.25, 1.0), PasteStatus::pasted, 1, 1, 0.25);
    expectPoints (clip, { pt (0, 0), pt (0.25f, 10), pt (0.5f, 64), pt (1, 127) });

    auto full = evenClip (256);
    const auto before = full;
    // Lies between two points and would need a 257th. At x 1 a point already exists, so setting it
    // works even in a full clip, and a single point is not refused there as a longer fragment
    // would be.
    EXPECT_EQ (pasteAt (full, { pt (0, 10) }, 0.5001, 1.0).status, PasteStatus::full);
    EXPECT_EQ (full, before);
    EXPECT_EQ (pasteAt (full, { pt (0, 10) }, 1.0, 1.0).status, PasteStatus::pasted);
    EXPECT_EQ (full.points[255].value, 10.0f);
}

TEST (PasteAt, AtTheStartReplacesTheFirstPoint)
{
    auto clip = clipOf ({ pt (0, 0), pt (0.3f, 64), pt (1, 127) });
    // The start snaps to exactly 0, where a clip has to begin, and needs no junction. The old
    // point at 0.3 is covered; the two pasted points, a tail at the paste's end and the old last
    // point make 4.
    const auto r = pasteAt (clip, { pt (0, 100), pt (0.5f, 50) }, 5e-8, 1.0);
    expectResult (r, PasteStatus::pasted, 0, 1, 0.50000005);
    EXPECT_EQ (clip.points[0].x, 0.0f);
    EXPECT_EQ (clip.points[0].value, 100.0f);
    EXPECT_EQ (clip.count, 4u);
    EXPECT_TRUE (wellFormed (clip));
}

TEST (PasteAt, RefusesWithoutChanging)
{
    const auto original = clipOf ({ pt (0, 0), pt (1, 127) });
    const Fragment two { pt (0, 1), pt (0.2f, 2) };
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    const auto inf = std::numeric_limits<double>::infinity();

    struct Case
    {
        Fragment fragment;
        double x, scale;
    };

    // Covers an empty fragment, a position or scale that is not finite, a scale that is not
    // positive, points that are not finite, and x values running backwards.
    const Case cases[] = { { {}, 0.5, 1.0 },
                           { two, nan, 1.0 },
                           { two, inf, 1.0 },
                           { two, 0.5, 0.0 },
                           { two, 0.5, -1.0 },
                           { two, 0.5, nan },
                           { two, 0.5, inf },
                           { { pt (0, 1), pt ((float) nan, 2) }, 0.5, 1.0 },
                           { { pt (0, 1), pt (0.2f, (float) inf) }, 0.5, 1.0 },
                           { { pt (0.3f, 1), pt (0.2f, 2) }, 0.2, 1.0 } };

    for (const auto& c : cases)
    {
        auto clip = original;
        EXPECT_EQ (pasteAt (clip, c.fragment, c.x, c.scale).status, PasteStatus::none);
        EXPECT_EQ (clip, original);
    }

    // A clip with one point has no segment to paste into.
    DrawnClip single = clipOf ({ pt (0, 5) });
    EXPECT_EQ (pasteAt (single, two, 0.5, 1.0).status, PasteStatus::none);
    EXPECT_EQ (single.count, 1u);
}

TEST (PasteAt, AFragmentLongerThanTheClipCanHoldIsRefusedOrCut)
{
    Fragment many;
    for (int i = 0; i < 600; ++i)
        many.push_back (pt ((float) i / 599.0f, (float) (i % 128)));

    const auto original = clipOf ({ pt (0, 0), pt (1, 127) });
    auto clip = original;
    // From 0.1 about 539 of the 600 points would land before x 1, far more than 256. From 0.9
    // about 60 do, so the same fragment fits once it is cut.
    EXPECT_EQ (pasteAt (clip, many, 0.1, 1.0).status, PasteStatus::full);
    EXPECT_EQ (clip, original);

    // Only a short stretch of it lands before the end.
    const auto r = pasteAt (clip, many, 0.9, 1.0);
    EXPECT_EQ (r.status, PasteStatus::cut);
    EXPECT_TRUE (wellFormed (clip));
    EXPECT_EQ (clip.points[clip.size() - 1].x, 1.0f);
}

TEST (InvertBox, MirrorsValuesInTheirOwnBand)
{
    auto clip = clipOf ({ pt (0, 0), pt (0.2f, 30, expo), pt (0.4f, 50), pt (0.6f, 40), pt (1, 127) });
    // The band runs from 30 to 50, so each value v becomes 80 - v. Point 2 is not selected but
    // lies between the selected ones and is mirrored too; shapes stay as they are.
    EXPECT_TRUE (invertBox (clip, bits ({ 1, 3 })));
    expectPoints (clip, { pt (0, 0), pt (0.2f, 50, expo), pt (0.4f, 30), pt (0.6f, 40), pt (1, 127) });

    auto whole = clipOf ({ pt (0, 10), pt (1, 100) });
    // An empty selection means the whole clip.
    EXPECT_TRUE (invertBox (whole, {}));
    expectPoints (whole, { pt (0, 100), pt (1, 10) });
}

TEST (InvertBox, FlatOrSinglePointChangesNothing)
{
    const auto original = clipOf ({ pt (0, 0), pt (0.3f, 40), pt (0.6f, 40), pt (1, 127) });
    auto clip = original;
    // Both values are 40, so the band has no height and mirroring would change nothing.
    EXPECT_FALSE (invertBox (clip, bits ({ 1, 2 })));
    EXPECT_FALSE (invertBox (clip, bits ({ 3 })));
    EXPECT_EQ (clip, original);
}

TEST (ReversedFragment, MapsShapesBendsAndWindows)
{
    const auto clip = clipOf ({ pt (0, 0, expo, 0, 0.2f, 0.6f), pt (0.2f, 40, bend, 0.5f), pt (0.5f, 60, loga, 0.3f),
                                pt (0.7f, 90, sCurve), pt (1, 127) });
    const auto fragment = reversedFragment (clip, 0, 4);

    ASSERT_EQ (fragment.size(), 5u);
    // A shape belongs to the point on the left of its segment, so in reverse it moves to the
    // segment's other end. Exponential and logarithmic become their reversed forms, the S curve
    // stays, and a bend of 0.5 turns into -0.5. The window 0.2 to 0.6 becomes 1 - 0.6 = 0.4 to 1 -
    // 0.2 = 0.8.
    const DrawnPoint expected[] = { pt (0, 127, sCurve), pt (0.3f, 90, logaRev), pt (0.5f, 60, bend, -0.5f),
                                    pt (0.8f, 40, expoRev, 0, 0.4f, 0.8f), pt (1, 0) };
    for (std::size_t i = 0; i < 5; ++i)
    {
        EXPECT_NEAR (fragment[i].x, expected[i].x, 1e-6f) << i;
        EXPECT_EQ (fragment[i].value, expected[i].value) << i;
        EXPECT_EQ (fragment[i].shape, expected[i].shape) << i;
        EXPECT_EQ (fragment[i].bend, expected[i].bend) << i;
        EXPECT_NEAR (fragment[i].from, expected[i].from, 1e-6f) << i;
        EXPECT_NEAR (fragment[i].to, expected[i].to, 1e-6f) << i;
    }

    // A range needs two different indices in rising order, both inside the clip; 5 is one past the
    // last point.
    EXPECT_TRUE (reversedFragment (clip, 2, 2).empty());
    EXPECT_TRUE (reversedFragment (clip, 3, 1).empty());
    EXPECT_TRUE (reversedFragment (clip, -1, 2).empty());
    EXPECT_TRUE (reversedFragment (clip, 0, 5).empty());
}

TEST (ReverseBox, AHoldSegmentJumpsAtTheStartOfItsReversal)
{
    auto clip = clipOf ({ pt (0, 0), pt (0.2f, 20, hold), pt (0.6f, 100), pt (1, 127) });
    // The hold stays at 20 and jumps to 100 at its right end, so its mirror image jumps at the
    // left end. That takes one more point than the original, which is why first and last span
    // three points, with a junction at 0.2 and a tail at 0.6 around them.
    const auto r = reverseBox (clip, bits ({ 1, 2 }));

    // Reversed: at 0.2 the curve jumps from 100 to 20 at once and holds 20 up to 0.6.
    expectResult (r, PasteStatus::pasted, 2, 4, 0.6);
    expectPoints (
        clip, { pt (0, 0), pt (0.2f, 20), pt (0.2f, 100), pt (0.2f, 20), pt (0.6f, 20), pt (0.6f, 100), pt (1, 127) });
}

TEST (ReverseBox, NeedsTwoPointsApart)
{
    const auto original = clipOf ({ pt (0, 0), pt (0.5f, 10), pt (0.5f, 90), pt (1, 127) });
    auto clip = original;
    // Both points sit at x 0.5, so the stretch has no width, even though two points are selected.
    EXPECT_EQ (reverseBox (clip, bits ({ 1, 2 })).status, PasteStatus::none);
    EXPECT_EQ (reverseBox (clip, bits ({ 2 })).status, PasteStatus::none);
    EXPECT_EQ (clip, original);
}

} // namespace
} // namespace vlm::edits::test
