/*
 * Builds, prints, checks and randomizes drawn clips for the curve editor tests. Small builders
 * turn literals into points, clips and selections, and the stream operators let a failed assertion
 * show the whole clip. One check compares a clip with an expected list, the other tests the rules
 * a drawing must keep. The random generator draws clips, selections and arguments from a single
 * seeded engine, so a run repeats only while the draws are made in the same order.
 */
#pragma once

#include "curve_editor/Edits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <random>

namespace vlm
{
inline std::ostream& operator<< (std::ostream& out, const DrawnPoint& p)
{
    // The cast makes the shape print as a number; an 8-bit integer would be streamed as a
    // character.
    return out << "{" << p.x << ", " << p.value << ", shape " << (int) p.shape << ", bend " << p.bend << ", " << p.from
               << ".." << p.to << "}";
}

inline std::ostream& operator<< (std::ostream& out, const DrawnClip& clip)
{
    out << clip.count << " points:";
    for (std::size_t i = 0; i < clip.size(); ++i)
        out << " " << clip.points[i];
    return out;
}
} // namespace vlm

namespace vlm::edits::test
{

/** Segment kinds by name, as stored in a point. */
enum Kind : std::uint8_t
{
    lin = 0,
    expo = 1,
    loga = 2,
    sCurve = 3,
    bend = 4,
    expoRev = 5,
    logaRev = 6,
    hold = 7
};

// The defaults give a linear segment with the whole window 0..1, so a test spells out only what it
// is about. Shape, bend and window describe the segment that starts at this point and runs to the
// next.
inline DrawnPoint pt (float x, float value, std::uint8_t shape = lin, float bendAmount = 0.0f, float from = 0.0f,
                      float to = 1.0f)
{
    return { x, value, shape, bendAmount, from, to };
}

// Points keep the order given; nothing is sorted here, so a test can build an unsorted clip on
// purpose.
inline DrawnClip clipOf (std::initializer_list<DrawnPoint> points)
{
    DrawnClip clip;
    for (const auto& p : points)
        clip.add (p);
    return clip;
}

/** Points 0 to count - 1 at even steps, values rising 0, 1, 2 ... (held to 127). */
inline DrawnClip evenClip (std::size_t count)
{
    // Dividing by count - 1 puts the last point exactly at 1: a count of 5 gives 0, 0.25, 0.5,
    // 0.75 and 1. The count must be at least 2, since 1 would divide zero by zero.
    DrawnClip clip;
    for (std::size_t i = 0; i < count; ++i)
        clip.add (pt ((float) ((double) i / (double) (count - 1)), (float) std::min<std::size_t> (i, 127)));
    return clip;
}

inline Points bits (std::initializer_list<int> indexes)
{
    Points s;
    for (const auto i : indexes)
        s.set ((std::size_t) i);
    return s;
}

/** Points compared field by field, x and values within `tolerance`. */
inline void expectPoints (const DrawnClip& actual, std::initializer_list<DrawnPoint> expected, float tolerance = 1e-6f)
{
    // A fatal check, because the loop below indexes the actual points by expected position. It
    // leaves only this helper; the calling test runs on.
    ASSERT_EQ (actual.count, expected.size()) << actual;
    std::size_t i = 0;

    for (const auto& e : expected)
    {
        const auto& a = actual.points[i];
        EXPECT_NEAR (a.x, e.x, tolerance) << "point " << i << " of " << actual;
        // Values span 127 where positions span 1, so their tolerance is scaled to match: the
        // default 1e-6 allows 1.27e-4 here.
        EXPECT_NEAR (a.value, e.value, tolerance * 127) << "point " << i << " of " << actual;
        EXPECT_EQ (a.shape, e.shape) << "point " << i << " of " << actual;
        EXPECT_NEAR (a.bend, e.bend, tolerance) << "point " << i << " of " << actual;
        EXPECT_NEAR (a.from, e.from, tolerance) << "point " << i << " of " << actual;
        EXPECT_NEAR (a.to, e.to, tolerance) << "point " << i << " of " << actual;
        ++i;
    }
}

/** Sorted, first at 0, last at 1, 2 to 256 points, finite values in 0..127. */
inline ::testing::AssertionResult wellFormed (const DrawnClip& clip)
{
    if (! isWellFormed (clip))
        return ::testing::AssertionFailure() << "not well-formed: " << clip;

    // The range test is negated so that NaN, which fails both comparisons, is reported as well.
    for (std::size_t i = 0; i < clip.size(); ++i)
        if (! (clip.points[i].value >= 0.0f && clip.points[i].value <= 127.0f))
            return ::testing::AssertionFailure() << "value out of range at " << i << ": " << clip;

    return ::testing::AssertionSuccess();
}

/** A random well-formed drawing: sorted positions with some stacked, every segment kind, some
    bends and windows. */
class RandomClips
{
public:
    explicit RandomClips (unsigned seed)
        : rng (seed)
    {
    }

    // The upper bound must be at least 2, the smallest count drawn, and no more than a clip can
    // hold.
    DrawnClip clip (std::size_t maxPoints = 40)
    {
        std::uniform_int_distribution<std::size_t> count (2, maxPoints);
        std::uniform_real_distribution<float> unit (0.0f, 1.0f), value (0.0f, 127.0f), amount (-0.95f, 0.95f);
        std::uniform_int_distribution<int> kind (0, 7);

        const auto n = count (rng);
        std::vector<float> xs (n);
        // About one position in twelve becomes exactly 0.5, which is how points get stacked and
        // the curve gets jumps.
        for (auto& x : xs)
            x = unit (rng) < 0.08f ? 0.5f : unit (rng);
        std::sort (xs.begin(), xs.end());
        // Overwriting the ends keeps the order, because no draw lies below 0 or above 1.
        xs.front() = 0.0f;
        xs.back() = 1.0f;

        DrawnClip clip;
        for (const auto x : xs)
        {
            auto p = pt (x, value (rng), (std::uint8_t) kind (rng));
            if (p.shape == bend)
                p.bend = amount (rng);
            if (p.shape != lin && p.shape != hold && unit (rng) < 0.3f)
            {
                // The window is at least 0.1 wide and ends by 1. A start of 0.4 gives an end
                // between 0.5 and 1; the minimum catches rounding just above 1.
                p.from = unit (rng) * 0.5f;
                p.to = std::min (1.0f, p.from + 0.1f + unit (rng) * (0.9f - p.from));
            }
            clip.add (p);
        }
        return clip;
    }

    // Each point is drawn on its own, so the result can be empty, scattered or include the end
    // points.
    Points selection (const DrawnClip& clip, float share = 0.3f)
    {
        std::uniform_real_distribution<float> unit (0.0f, 1.0f);
        Points s;
        for (std::size_t i = 0; i < clip.size(); ++i)
            s[i] = unit (rng) < share;
        return s;
    }

    double uniform (double low, double high) { return std::uniform_real_distribution<double> (low, high) (rng); }
    // Both bounds can be drawn here, unlike the real-valued draw above, which leaves out the upper
    // one.
    int integer (int low, int high) { return std::uniform_int_distribution<int> (low, high) (rng); }

private:
    std::mt19937 rng;
};

} // namespace vlm::edits::test
