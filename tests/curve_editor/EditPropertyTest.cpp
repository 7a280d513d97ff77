/*
 * Checks rules that must hold for any drawing by running edits on seeded random clips. The first
 * tests pass each edit to a shared loop that only asks for a well-formed result. The others keep a
 * copy of the original, edit the clip and compare the two: a split or a paste in place keeps the
 * curve, reversing and inverting undo themselves, and simplifying stays within its tolerance.
 * Curves are mostly compared by value, since different points can draw the same line. Each loop
 * has its own seed, so a failure can be repeated alone.
 */
#include "ClipFixtures.h"

#include "curve_editor/Shapes.h"

#include <functional>

namespace vlm::edits::test
{
namespace
{

constexpr int kRounds = 300;

/** Positions spread over the clip that keep at least `gap` away from every point of the clips
    given, where a jump could make the value depend on which side is read. */
std::vector<double> probes (std::initializer_list<const DrawnClip*> clips, double gap = 1e-5)
{
    std::vector<double> xs;

    // There are 998 candidates from 0 to 1. As 997 is odd, none falls on 0.5, where the random
    // clips stack their points. The candidates at 0 and 1 drop out because the clips have points
    // there.
    for (int i = 0; i <= 997; ++i)
    {
        const auto x = i / 997.0;
        auto clear = true;

        for (const auto* clip : clips)
            for (std::size_t k = 0; k < clip->size(); ++k)
                clear = clear && std::abs (x - clip->points[k].x) > gap;

        if (clear)
            xs.push_back (x);
    }

    return xs;
}

// Reads both clips at the same places, so clips with different points pass if they draw the same
// line. A failure ends this helper but not the caller's loop.
void expectSameCurve (const DrawnClip& actual, const DrawnClip& expected, double tolerance, const char* what)
{
    for (const auto x : probes ({ &actual, &expected }))
        ASSERT_NEAR (detail::valueAt (actual, x), detail::valueAt (expected, x), tolerance)
            << what << " at " << x << "\nexpected " << expected << "\nactual " << actual;
}

using Operation = std::function<void (DrawnClip&, RandomClips&)>;

/** Applies the operation to many random clips and selections; each result must be well-formed. */
void expectWellFormedAfter (const Operation& operation, unsigned seed)
{
    RandomClips random (seed);

    for (int round = 0; round < kRounds; ++round)
    {
        // Every tenth round may draw up to 256 points, so some clips come near capacity and edits
        // meet a lack of room. The rest stay at 40 or fewer.
        auto clip = random.clip (round % 10 == 0 ? 256 : 40);
        const auto before = clip;
        // The operation draws its arguments from the generator that makes the clips, so changing
        // how many draws it takes changes every later round.
        operation (clip, random);
        ASSERT_TRUE (wellFormed (clip)) << "round " << round << " from " << before;
    }
}

TEST (EditProperties, InsertSplitAndRemoveKeepClipsWellFormed)
{
    // Positions reach past both ends and values past 0..127, so refusals and limits are exercised
    // along with ordinary inserts.
    expectWellFormedAfter (
        [] (DrawnClip& c, RandomClips& r) { insertAt (c, r.uniform (-0.1, 1.1), (float) r.uniform (-50, 200)); }, 1);
    expectWellFormedAfter ([] (DrawnClip& c, RandomClips& r) { splitAt (c, r.uniform (-0.1, 1.1)); }, 2);
    // From -2 to two past the size, this covers both end points and indexes outside the clip.
    expectWellFormedAfter ([] (DrawnClip& c, RandomClips& r) { removeAt (c, r.integer (-2, (int) c.size() + 2)); }, 3);
}

TEST (EditProperties, MovesAndBoxesKeepClipsWellFormed)
{
    expectWellFormedAfter (
        [] (DrawnClip& c, RandomClips& r)
        {
            // The edit writes to its first argument while taking the source as a second, so the
            // source has to be a separate copy.
            const auto source = c;
            moveSelection (c, source, r.selection (source), r.uniform (-1.5, 1.5), r.uniform (-200, 200),
                           r.integer (-1, 10));
        },
        4);
    expectWellFormedAfter (
        [] (DrawnClip& c, RandomClips& r)
        {
            const auto source = c;
            // A share of 0.1 tends to give narrower spans than the default 0.3, and often none at
            // all. The two new edges are drawn separately, so they may come in reverse order.
            const auto span = spanOf (source, r.selection (source, 0.1f));
            stretchSpan (c, source, span, r.uniform (-0.2, 1.2), r.uniform (-0.2, 1.2));
        },
        5);
    expectWellFormedAfter (
        [] (DrawnClip& c, RandomClips& r)
        {
            const auto source = c;
            const auto span = spanOf (source, r.selection (source));
            // The two levels may come in either order and lie outside 0..127; the result must
            // still stay in range.
            scaleSpan (c, source, span, r.uniform (-50, 200), r.uniform (-50, 200));
        },
        6);
    expectWellFormedAfter (
        [] (DrawnClip& c, RandomClips& r)
        {
            const auto source = c;
            const auto span = spanOf (source, r.selection (source));
            skewSpan (c, source, span, r.uniform (-50, 200), r.uniform (-50, 200), r.uniform (-50, 200),
                      r.uniform (-50, 200));
        },
        7);
}

TEST (EditProperties, PastesKeepClipsWellFormed)
{
    expectWellFormedAfter (
        [] (DrawnClip& c, RandomClips& r)
        {
            // The fragment is copied out before the paste changes the clip it came from.
            const auto fragment = copySelection (c, r.selection (c));
            pasteAt (c, fragment, r.uniform (-0.1, 1.1), r.uniform (0.01, 3.0));
        },
        8);
    expectWellFormedAfter (
        [] (DrawnClip& c, RandomClips& r)
        {
            // Both bounds can be drawn, so the table needs at least nine entries. Widths above 1
            // and levels outside 0..127 make fragments that cannot fit as they are.
            const auto shape = shapes::kAll[(std::size_t) r.integer (0, 8)];
            const auto fragment = shapes::make (shape, r.uniform (0.001, 1.5), (float) r.uniform (-20, 150),
                                                (float) r.uniform (-20, 150), r.integer (1, 70));
            pasteAt (c, fragment, r.uniform (0, 1), 1.0);
        },
        9);
    expectWellFormedAfter ([] (DrawnClip& c, RandomClips& r) { invertBox (c, r.selection (c)); }, 10);
    expectWellFormedAfter ([] (DrawnClip& c, RandomClips& r) { reverseBox (c, r.selection (c, 0.1f)); }, 11);
    // A random step seldom divides the clip's width evenly, so the last grid line usually falls
    // short of 1.
    expectWellFormedAfter ([] (DrawnClip& c, RandomClips& r) { quantize (c, r.selection (c), r.uniform (0.001, 0.3)); },
                           12);
    expectWellFormedAfter ([] (DrawnClip& c, RandomClips& r) { simplify (c, r.selection (c), r.uniform (0, 20)); }, 13);
}

TEST (EditProperties, SplittingKeepsTheCurveAndRemovingTheSplitGivesItBack)
{
    RandomClips random (21);

    for (int round = 0; round < kRounds; ++round)
    {
        const auto original = random.clip();
        auto clip = original;
        const auto x = random.uniform (0.0, 1.0);
        const auto index = splitAt (clip, x);
        // A split always finds an index here: these clips have at most 40 points, so there is
        // room, and a position beside an existing point returns that point.
        ASSERT_GE (index, 0);

        expectSameCurve (clip, original, 2e-3, "split");

        // An unchanged count means the split reused an existing point, and removing that would
        // damage the original. A new point must vanish without trace, hence the exact comparison.
        if (clip.count > original.count)
        {
            removeAt (clip, index);
            ASSERT_EQ (clip, original) << "round " << round << " split at " << x;
        }
    }
}

TEST (EditProperties, ReversingTwiceGivesTheCurveBack)
{
    RandomClips random (22);
    int reversed = 0;

    for (int round = 0; round < kRounds; ++round)
    {
        const auto original = random.clip();
        auto clip = original;
        const auto selection = random.selection (clip, 0.15f);
        // With nothing selected reverseBox works on the whole clip, so the expected span is taken
        // from a selection with every bit set.
        const auto span = spanOf (original, selection.none() ? Points().set() : selection);
        const auto once = reverseBox (clip, selection);

        // Only a pasted or cut result has a reversed stretch to compare; other rounds are skipped
        // and counted as such at the end.
        if (once.status != PasteStatus::pasted && once.status != PasteStatus::cut)
            continue;

        // Once: the stretch reads backwards, the rest is as it was.
        for (const auto x : probes ({ &clip, &original }))
        {
            // Inside the span a position reads its mirror image: for a span of 0.2..0.6, 0.3 must
            // show what the original had at 0.5. Elsewhere it reads itself.
            const auto mirrored = x > span.start && x < span.end ? span.start + span.end - x : x;
            ASSERT_NEAR (detail::valueAt (clip, x), detail::valueAt (original, mirrored), 0.01)
                << "reversed once at " << x << "\n"
                << original << "\n"
                << clip;
        }

        // Reversing may change the number of points, so the old selection no longer fits. The
        // second pass selects the range the first one reported, with last included.
        Points again;
        for (auto i = once.first; i <= once.last; ++i)
            again.set ((std::size_t) i);

        const auto twice = reverseBox (clip, again);
        ASSERT_NE (twice.status, PasteStatus::none) << original;
        // If the second pass finds no room, the round says nothing about symmetry and is left out.
        if (twice.status == PasteStatus::full)
            continue;

        expectSameCurve (clip, original, 0.01, "reversed twice");
        ++reversed;
    }

    // Guards against a test that passes because it skipped nearly everything: more than 150 of the
    // 300 rounds must have gone both ways.
    EXPECT_GT (reversed, kRounds / 2);
}

TEST (EditProperties, InvertingTwiceGivesTheClipBack)
{
    RandomClips random (23);

    for (int round = 0; round < kRounds; ++round)
    {
        const auto original = random.clip();
        auto clip = original;
        const auto selection = random.selection (clip);

        if (! invertBox (clip, selection))
            continue;

        // Once the first call has worked, the same selection must work again, since inverting
        // keeps the number of points and their indexes.
        ASSERT_TRUE (invertBox (clip, selection));
        ASSERT_EQ (clip.count, original.count);

        for (std::size_t i = 0; i < clip.size(); ++i)
        {
            // Mirroring a value twice can leave a rounding error, so values get a small tolerance;
            // positions and shapes must match exactly.
            EXPECT_NEAR (clip.points[i].value, original.points[i].value, 1e-4f);
            EXPECT_EQ (clip.points[i].x, original.points[i].x);
            EXPECT_EQ (clip.points[i].shape, original.points[i].shape);
        }
    }
}

TEST (EditProperties, SimplifyStaysWithinItsToleranceWhereItMeasures)
{
    RandomClips random (24);

    for (int round = 0; round < kRounds; ++round)
    {
        const auto original = random.clip();
        auto clip = original;
        const auto tolerance = random.uniform (0.0, 15.0);
        simplify (clip, random.selection (clip, 0.6f), tolerance);

        // The tolerance is checked at the original points and a millionth to each side, which
        // reads both sides of a jump. Nothing is claimed about the stretches between them. Offsets
        // that leave the clip read the end values.
        for (std::size_t i = 0; i < original.size(); ++i)
            for (const auto offset : { -1e-6, 0.0, 1e-6 })
            {
                const auto x = original.points[i].x + offset;
                ASSERT_LE (std::abs (detail::valueAt (clip, x) - detail::valueAt (original, x)), tolerance + 1e-6)
                    << "at " << x << " tolerance " << tolerance << "\n"
                    << original << "\n"
                    << clip;
            }
    }
}

TEST (EditProperties, CopyThenPasteInPlaceKeepsTheCurve)
{
    RandomClips random (25);

    for (int round = 0; round < kRounds; ++round)
    {
        const auto original = random.clip();
        auto selection = random.selection (original, 0.2f);
        auto clip = original;
        const auto fragment = copySelection (clip, selection);

        // Fewer than two points make no stretch to paste.
        if (fragment.size() < 2)
            continue;

        // With every point of the stretch selected, pasting it back where it came from changes
        // nothing.
        const auto span = spanOf (original, selection);
        // A selection may skip points inside its span; selecting 3 and 7 leaves out 4 to 6.
        // Filling the gaps makes the fragment hold the whole stretch, so the paste can give back
        // the same curve.
        for (auto i = span.first; i <= span.last; ++i)
            selection.set ((std::size_t) i);

        const auto whole = copySelection (clip, selection);
        const auto r = pasteAt (clip, whole, span.start, 1.0);
        // In place the fragment has to fit whole, so being cut or finding the clip full counts as
        // a failure.
        ASSERT_TRUE (r.status == PasteStatus::pasted || r.status == PasteStatus::atEnd) << original;
        expectSameCurve (clip, original, 0.01, "pasted in place");
    }
}

} // namespace
} // namespace vlm::edits::test
