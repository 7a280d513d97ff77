/*
 * Checks the fixed-size list of drawn points and sanitize(), which makes any such list fit to
 * play. Sanitizing limits the count, repairs each point's fields, sorts by position and then pins
 * the outer points to 0 and 1. The order matters, since pinning needs to know which points came
 * out first and last. A second pass must change nothing.
 */
#include "model/DrawnClip.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

using vlm::DrawnClip;
using vlm::DrawnPoint;

namespace
{
constexpr float kNaNf = std::numeric_limits<float>::quiet_NaN();
constexpr float kInff = std::numeric_limits<float>::infinity();

// The defaults are those of a blank point, so a test spells out only the fields it is about.
DrawnPoint pt (float x, float value, std::uint8_t shape = 0, float bend = 0.0f, float from = 0.0f, float to = 1.0f)
{
    return { x, value, shape, bend, from, to };
}
} // namespace

TEST (DrawnClip, BlankPointIsZeroWithAWholeWindow)
{
    const DrawnPoint blank;
    EXPECT_EQ (blank, pt (0, 0));
    EXPECT_EQ (blank.to, 1.0f);

    DrawnClip clip;
    EXPECT_EQ (clip.count, 0u);
    EXPECT_EQ (clip.points[255], blank);
}

TEST (DrawnClip, EqualityComparesOnlyThePointsInUse)
{
    DrawnClip a, b;
    a.add (pt (0, 1));
    b.add (pt (0, 1));
    // Slot 5 lies past the count of 1, so what it holds must not matter.
    b.points[5] = pt (0.5f, 9);
    EXPECT_EQ (a, b);

    b.points[0].bend = 0.1f;
    EXPECT_NE (a, b);
    b.points[0].bend = 0.0f;
    // The points match again here, so the count alone makes the clips differ.
    b.count = 2;
    EXPECT_NE (a, b);
}

TEST (DrawnClip, AddStopsWhenFull)
{
    DrawnClip clip;

    // All at the same position: add() neither rejects duplicates nor sorts.
    for (int i = 0; i < 256; ++i)
        ASSERT_TRUE (clip.add (pt (0, 0)));

    EXPECT_FALSE (clip.add (pt (0, 0)));
    EXPECT_EQ (clip.count, 256u);
}

TEST (Sanitize, KeepsAtMost256Points)
{
    DrawnClip clip;
    // Set by hand, because add() refuses to go past 256.
    clip.count = 300;
    vlm::sanitize (clip);
    EXPECT_EQ (clip.count, 256u);
}

TEST (Sanitize, PositionsAreFiniteInRangeAndSorted)
{
    DrawnClip clip;
    clip.add (pt (0.5f, 10));
    clip.add (pt (-0.5f, 20));
    clip.add (pt (kNaNf, 30));
    clip.add (pt (2.0f, 40));
    clip.add (pt (0.25f, 50));
    clip.add (pt (kInff, 60));
    // Positions must be finite before the sort, as NaN compares false with everything and gives no
    // usable order.
    vlm::sanitize (clip);

    // -0.5, NaN and infinity become 0 (in their order), 2 becomes 1; then the ends are pinned.
    const float expectedX[] = { 0, 0, 0, 0.25f, 0.5f, 1 };
    const float expectedValue[] = { 20, 30, 60, 50, 10, 40 };

    for (size_t i = 0; i < 6; ++i)
    {
        EXPECT_EQ (clip.points[i].x, expectedX[i]) << i;
        EXPECT_EQ (clip.points[i].value, expectedValue[i]) << i;
    }
}

TEST (Sanitize, EndsArePinnedToZeroAndOne)
{
    DrawnClip clip;
    clip.add (pt (0.6f, 1));
    clip.add (pt (0.2f, 2));
    clip.add (pt (0.4f, 3));
    vlm::sanitize (clip);

    // Sorted, the positions are 0.2, 0.4 and 0.6. The outer two move to 0 and 1 with their values
    // kept, and the middle one stays.
    EXPECT_EQ (clip.points[0], pt (0, 2));
    EXPECT_EQ (clip.points[1], pt (0.4f, 3));
    EXPECT_EQ (clip.points[2], pt (1, 1));
}

TEST (Sanitize, OnePointKeepsItsPosition)
{
    DrawnClip clip;
    clip.add (pt (0.3f, 64));
    vlm::sanitize (clip);
    // A lone point would be both ends at once, so it is not pinned.
    EXPECT_EQ (clip.count, 1u);
    EXPECT_EQ (clip.points[0], pt (0.3f, 64));
}

TEST (Sanitize, ValuesBendsAndShapesAreClamped)
{
    DrawnClip clip;
    clip.add (pt (0, 200, 9, -3));
    clip.add (pt (0.5f, -4, 4, 3));
    clip.add (pt (0.7f, kNaNf, 4, kNaNf));
    clip.add (pt (1, kInff, 8, 0.5f));
    vlm::sanitize (clip);

    // Values are held to 0..127 and bends to -0.95..0.95. What is not finite becomes 0, so an
    // infinite value ends at 0 and not at 127. Shapes 8 and 9 become 0.
    EXPECT_EQ (clip.points[0], pt (0, 127, 0, -0.95f));
    EXPECT_EQ (clip.points[1], pt (0.5f, 0, 4, 0.95f));
    EXPECT_EQ (clip.points[2], pt (0.7f, 0, 4, 0));
    EXPECT_EQ (clip.points[3], pt (1, 0, 0, 0.5f));
}

namespace
{
struct WindowCase
{
    std::uint8_t shape;
    float from, to;
    bool kept;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WindowCase.
void PrintTo (const WindowCase& c, std::ostream* os)
{
    *os << "shape=" << int (c.shape) << ",window=" << c.from << ".." << c.to;
}

class SanitizeWindows : public ::testing::TestWithParam<WindowCase>
{
};
} // namespace

TEST_P (SanitizeWindows, KeepOnlyWindowsThatCanApply)
{
    const auto& c = GetParam();
    DrawnClip clip;
    clip.add (pt (0, 0, c.shape, 0, c.from, c.to));
    // With points already at 0 and 1, sorting and pinning leave the first point in place for the
    // checks.
    clip.add (pt (1, 127));
    vlm::sanitize (clip);

    // A refused window is replaced whole, not clamped: 0.8..0.2 becomes 0..1.
    EXPECT_EQ (clip.points[0].from, c.kept ? c.from : 0.0f);
    EXPECT_EQ (clip.points[0].to, c.kept ? c.to : 1.0f);
}

// With a shape that can use one, a window must rise and stay within 0..1. An end of exactly 1 is
// allowed, but equal ends are not.
INSTANTIATE_TEST_SUITE_P (Windows, SanitizeWindows,
                          ::testing::Values (WindowCase { 0, 0.2f, 0.8f, false }, // Linear
                                             WindowCase { 7, 0.2f, 0.8f, false }, // Hold
                                             WindowCase { 1, 0.2f, 0.8f, true },  // Exponential
                                             WindowCase { 9, 0.2f, 0.8f, false }, // shape 9 reads as Linear
                                             WindowCase { 3, 0.8f, 0.2f, false }, WindowCase { 3, 0.0f, 1.5f, false },
                                             WindowCase { 3, -0.1f, 0.5f, false }, WindowCase { 3, 0.5f, 0.5f, false },
                                             WindowCase { 3, kNaNf, 0.5f, false }, WindowCase { 6, 0.3f, 1.0f, true }));

TEST (Sanitize, IsIdempotent)
{
    DrawnClip clip;
    // Out of order, out of range and with a reversed window, so the first pass has repairs to
    // make.
    clip.add (pt (0.9f, 300, 3, 2, 0.5f, 0.1f));
    clip.add (pt (kNaNf, -3, 5, -0.2f, 0.1f, 0.4f));
    clip.add (pt (0.4f, 64, 2));
    vlm::sanitize (clip);

    auto again = clip;
    vlm::sanitize (again);
    EXPECT_EQ (again, clip);
}
