/*
 * Checks how keepTimes multiplies each point's x by a ratio while the clip keeps its range of 0 to
 * 1. A ratio below 1 leaves room at the end, which one extra point fills by holding the last
 * value; a ratio above 1 pushes points past 1, so the curve is cut there. A refused call must
 * leave the clip as it was, which is why fresh copies of one fixture serve as the reference.
 */
#include "curve_editor/Edits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vlm::edits
{
namespace
{
DrawnClip threePoints()
{
    DrawnClip clip;
    clip.add ({ 0.0f, 0.0f, 3 });
    clip.add ({ 0.5f, 100.0f, 4, 0.5f });
    clip.add ({ 1.0f, 50.0f });
    return clip;
}

TEST (KeepTimes, RefusesWhatItCannotStretch)
{
    const double bad[] = { 0.0, -1.0, std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN() };
    for (const auto ratio : bad)
    {
        auto clip = threePoints();
        EXPECT_FALSE (keepTimes (clip, ratio, 256)) << ratio;
        EXPECT_EQ (clip, threePoints());
    }
    auto clip = threePoints();
    EXPECT_FALSE (keepTimes (clip, 0.5, 3)) << "no room for the held end";
    EXPECT_EQ (clip, threePoints());
    DrawnClip one;
    one.add ({ 0.0f, 1.0f });
    EXPECT_FALSE (keepTimes (one, 0.5, 256));
    // A ratio of 1 adds no point, so three points fit a limit of 3 here although the stretch above
    // was refused.
    EXPECT_TRUE (keepTimes (clip, 1.0, 3));
    EXPECT_EQ (clip, threePoints());
}

TEST (KeepTimes, ALongerSlotHoldsTheLastValueAndAShorterOneIsCutOnTheCurve)
{
    auto longer = threePoints();
    ASSERT_TRUE (keepTimes (longer, 0.5, 256));
    ASSERT_EQ (longer.count, 4u);
    EXPECT_EQ (longer.points[1].x, 0.25f);
    EXPECT_EQ (longer.points[1].shape, 4);
    EXPECT_EQ (longer.points[2].x, 0.5f);
    EXPECT_EQ (longer.points[2].shape, 0);
    EXPECT_EQ (longer.points[3].x, 1.0f);
    EXPECT_EQ (longer.points[3].value, 50.0f);

    auto shorter = threePoints();
    ASSERT_TRUE (keepTimes (shorter, 4.0, 256));
    ASSERT_EQ (shorter.count, 2u);
    EXPECT_EQ (shorter.points[1].x, 1.0f);
    // The cut at new x 1 lies at old x 1 / 4 = 0.25.
    EXPECT_NEAR (shorter.points[1].value, detail::valueAt (threePoints(), 0.25), 1e-4);
    EXPECT_EQ (shorter.points[0].shape, 3) << "the cut segment keeps its shape";
}
} // namespace
} // namespace vlm::edits
