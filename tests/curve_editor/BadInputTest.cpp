/*
 * Checks that curve edits refuse bad input and leave the clip as it was. The bad input is of four
 * kinds: malformed clips, numbers that are not finite, spans whose box does not match the clip's
 * points, and selection bits past the last point. Some edits change a clip in place, others read
 * an original and write to out; a refused edit of the second kind must still leave out equal to
 * the original. Malformed clips are compared with identical, because some hold a NaN, and the
 * others with ==.
 */
#include "ClipFixtures.h"

namespace vlm::edits::test
{
namespace
{

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

/** Every field of every point the same, bit for bit (a NaN equals itself here). */
bool identical (const DrawnClip& a, const DrawnClip& b)
{
    // With == a NaN would differ from itself and -0.0 would equal 0.0, so the bytes are compared.
    const auto same = [] (float x, float y) { return std::memcmp (&x, &y, sizeof x) == 0; };

    if (a.count != b.count)
        return false;

    // Covers the whole array and not just count points, so a stray write past the last point is
    // noticed and a count of 257 is not used as a bound.
    for (std::size_t i = 0; i < DrawnClip::kMaxPoints; ++i)
    {
        const auto &p = a.points[i], &q = b.points[i];
        if (! same (p.x, q.x) || ! same (p.value, q.value) || p.shape != q.shape || ! same (p.bend, q.bend) ||
            ! same (p.from, q.from) || ! same (p.to, q.to))
            return false;
    }

    return true;
}

struct Malformed
{
    const char* what;
    DrawnClip clip;
};

// Between them these clips break the rules an edit relies on: 2 to 256 points, x ascending from
// exactly 0 to exactly 1, and no NaN in x or value.
std::vector<Malformed> malformedClips()
{
    // The array is filled first and the count raised by hand, so only the count is wrong, by one.
    auto tooMany = evenClip (256);
    tooMany.count = 257;

    return {
        { "empty", {} },
        { "one point", clipOf ({ pt (0, 5) }) },
        { "unsorted", clipOf ({ pt (0, 0), pt (0.6f, 10), pt (0.3f, 20), pt (1, 127) }) },
        { "count above 256", tooMany },
        { "x not a number", clipOf ({ pt (0, 0), pt (kNaN, 10), pt (1, 127) }) },
        { "value not a number", clipOf ({ pt (0, 0), pt (0.5f, kNaN), pt (1, 127) }) },
        { "first not at 0", clipOf ({ pt (0.1f, 0), pt (0.5f, 10), pt (1, 127) }) },
        { "last not at 1", clipOf ({ pt (0, 0), pt (0.5f, 10), pt (0.9f, 127) }) },
    };
}

TEST (BadInput, EveryEditRefusesAMalformedClipAndLeavesItAlone)
{
    const auto all = bits ({ 0, 1, 2, 3 });
    const Fragment two { pt (0, 1), pt (0.2f, 2) };

    for (const auto& [what, original] : malformedClips())
    {
        SCOPED_TRACE (what);
        // One copy goes through all the in-place edits, because none of them may change it; the
        // comparison after the last one covers them all.
        auto clip = original;

        EXPECT_EQ (insertAt (clip, 0.25, 10.0f), -1);
        EXPECT_EQ (splitAt (clip, 0.25), -1);
        removeAt (clip, 1);
        EXPECT_EQ (pasteAt (clip, two, 0.25, 1.0).status, PasteStatus::none);
        EXPECT_FALSE (invertBox (clip, all));
        EXPECT_EQ (reverseBox (clip, all).status, PasteStatus::none);
        EXPECT_EQ (quantize (clip, {}, 0.25), 0);
        EXPECT_EQ (simplify (clip, {}, 100.0), 0);
        EXPECT_TRUE (copySelection (clip, all).empty());
        EXPECT_TRUE (reversedFragment (clip, 0, 2).empty());
        EXPECT_EQ (spanOf (clip, all).first, -1);
        EXPECT_TRUE (identical (clip, original));

        DrawnClip out;
        const auto moved = moveSelection (out, original, all, 0.1, 10, 2);
        EXPECT_TRUE (identical (out, original));
        // The focus passed in comes back unchanged although nothing moved.
        EXPECT_EQ (moved.focus, 2);

        // Written by hand, since spanOf finds no span in these clips. Its own start, 0.0, is what
        // stretchSpan must return below, not the requested 0.2.
        const Span span { 0, 2, 0.0, 0.5, 0.0, 20.0 };
        EXPECT_EQ (stretchSpan (out, original, span, 0.2, 0.8).start, 0.0);
        EXPECT_TRUE (identical (out, original));
        scaleSpan (out, original, span, 50, 60);
        EXPECT_TRUE (identical (out, original));
        skewSpan (out, original, span, 0, 10, 50, 60);
        EXPECT_TRUE (identical (out, original));
    }
}

TEST (BadInput, NumbersThatAreNotFiniteAreRefused)
{
    const auto original = clipOf ({ pt (0, 0), pt (0.5f, 60), pt (1, 127) });
    const auto nan = std::numeric_limits<double>::quiet_NaN();

    for (const auto bad : { nan, kInf, -kInf })
    {
        SCOPED_TRACE (bad);
        auto clip = original;
        EXPECT_EQ (insertAt (clip, bad, 10.0f), -1);
        // The cast to float keeps NaN and both infinities, so the value is just as bad as the
        // position above.
        EXPECT_EQ (insertAt (clip, 0.25, (float) bad), -1);
        EXPECT_EQ (splitAt (clip, bad), -1);
        EXPECT_EQ (quantize (clip, {}, bad), 0);
        EXPECT_EQ (simplify (clip, {}, bad), 0);
        EXPECT_EQ (clip, original);

        DrawnClip out;
        moveSelection (out, original, bits ({ 1 }), bad, 1.0, -1);
        EXPECT_EQ (out, original);
        moveSelection (out, original, bits ({ 1 }), 0.1, bad, -1);
        EXPECT_EQ (out, original);

        // This span is good, so the refusals below come from the new edges alone.
        const auto span = spanOf (original, bits ({ 0, 1 }));
        stretchSpan (out, original, span, 0.1, bad);
        EXPECT_EQ (out, original);
        scaleSpan (out, original, span, bad, 50);
        EXPECT_EQ (out, original);
        skewSpan (out, original, span, 0, 10, bad, 60);
        EXPECT_EQ (out, original);

        // Here it is the other way round: the new heights are fine and the box is bad.
        auto badSpan = span;
        badSpan.low = bad;
        scaleSpan (out, original, badSpan, 10, 50);
        EXPECT_EQ (out, original);
    }
}

TEST (BadInput, ASpanWhoseBoxIsNotItsPointsBoxChangesNothing)
{
    // A box of 0 .. 1e-319 once scaled 60 by a quotient that overflowed, and a zero new height
    // turned the infinity into NaN.
    const auto original = clipOf ({ pt (0, 0), pt (0.5f, 60), pt (1, 127) });
    const auto all = bits ({ 0, 1, 2 });
    struct Case
    {
        double low, high;
    };
    // The points' real box is 0 to 127, so none of these match. 60 / 1e-319 overflows even a
    // double, 60 / 1e-300 = 6e301 fits a double but not a float, and 0 to 126 is only one off.
    for (const auto box : { Case { 0.0, 1e-319 }, Case { 0.0, 1e-300 }, Case { 10.0, 20.0 }, Case { 0.0, 126.0 } })
    {
        auto span = spanOf (original, all);
        span.low = box.low;
        span.high = box.high;

        // The same box as positions: a stretch divides by its width.
        auto across = spanOf (original, all);
        // Dividing by 127 brings the heights into the 0 to 1 range of positions, so 126 becomes
        // about 0.992 where the true end is 1.
        across.start = box.low / 127.0;
        across.end = box.high / 127.0;
        for (const auto [s, e] : { std::pair { 0.5, 0.5 }, std::pair { 0.0, 1.0 }, std::pair { 0.2, 0.7 } })
        {
            DrawnClip out;
            stretchSpan (out, original, across, s, e);
            EXPECT_EQ (out, original) << box.high << " " << s;
        }

        // The first pair asks for zero height, the case in which an infinite quotient would become
        // NaN.
        for (const auto [a, b] : { std::pair { 50.0, 50.0 }, std::pair { 0.0, 127.0 } })
        {
            DrawnClip out;
            scaleSpan (out, original, span, a, b);
            EXPECT_EQ (out, original) << box.high << " " << a;
            skewSpan (out, original, span, a, b, a, b);
            EXPECT_EQ (out, original) << box.high << " " << a;
        }
    }
}

TEST (BadInput, SelectionBitsPastTheCountAreIgnored)
{
    const auto clip = clipOf ({ pt (0, 0), pt (0.3f, 60), pt (0.7f, 20), pt (1, 127) });
    // The clip's points are 0 to 3, so 4 is the first bit past the count.
    const auto stray = bits ({ 4, 100, 255 });

    EXPECT_TRUE (copySelection (clip, stray).empty());
    EXPECT_EQ (spanOf (clip, stray).first, -1);

    auto a = clip, b = clip;
    // Compared with an empty selection and not with a fixed result, so the check holds whatever an
    // edit does when nothing is selected.
    EXPECT_EQ (invertBox (a, stray), invertBox (b, {}));
    EXPECT_EQ (a, b);

    // Both start afresh, as the edit before may have changed them.
    a = clip, b = clip;
    EXPECT_EQ (quantize (a, stray, 0.25), quantize (b, {}, 0.25));
    EXPECT_EQ (a, b);

    a = clip, b = clip;
    EXPECT_EQ (simplify (a, stray, 50), simplify (b, {}, 50));
    EXPECT_EQ (a, b);

    DrawnClip out;
    const auto moved = moveSelection (out, clip, stray | bits ({ 1 }), 0.1, 5, 1);
    // The stray bits must also be gone from the returned selection, not just ignored during the
    // move.
    EXPECT_EQ (moved.points, bits ({ 1 }));
    // Only point 1 moves, from 0.3 to 0.4 and from 60 to 65.
    expectPoints (out, { pt (0, 0), pt (0.4f, 65), pt (0.7f, 20), pt (1, 127) });
}

} // namespace
} // namespace vlm::edits::test
